/*
 * Fills the window with black by drawing one four-cornered polygon, built once from the window
 * size, at the alpha last set.
 */
#include "DNMEngine/display/ScreenFader.h"

#include "DNMEngine/Utils/GLUtils.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Array.h"
#include "platform/PointObject.h"

namespace dunmere {

ScreenFader::ScreenFader() : corners_(new platform::Array()) {
    EngineUtils* e = EngineUtils::GetInstance();
    const float w = static_cast<float>(e->getWindowWidth());
    const float h = static_cast<float>(e->getWindowHeight());
    // The corners run round the edge in order, which makes the polygon a rectangle; swapping two
    // neighbours would make its sides cross.
    corners_->addObject(DNMLoadingScreen::PointMake(0, 0));
    corners_->addObject(DNMLoadingScreen::PointMake(w, 0));
    corners_->addObject(DNMLoadingScreen::PointMake(w, h));
    corners_->addObject(DNMLoadingScreen::PointMake(0, h));
}

ScreenFader::~ScreenFader() { corners_->release(); }

void ScreenFader::Draw() { GLUtils::DrawPolygon(corners_, 4, 0, 0, 0, alpha_, true); }

} // namespace dunmere
