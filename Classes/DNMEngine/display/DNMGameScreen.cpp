/*
 * Supplies the default behaviour that screens override where they need to: mostly empty life-cycle
 * hooks, sound calls forwarded to the audio engine, and a camera over a zoomable world. Touch
 * moves feed HandleScreenScrolling and pinches feed HandlePinchZoom; both change the camera and
 * end in ClampCamera. Camera and zoom live in the shared EngineUtils object, not in the screen, so
 * they are not reset when a screen goes away. Texture names gathered by AddTextureName are
 * unloaded by the destructor.
 */
#include "DNMEngine/display/DNMGameScreen.h"

#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMBasicObject.h"

#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Array.h"
#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include "platform/String.h"
#include "platform/Touch.h"

namespace dunmere {

DNMGameScreen::DNMGameScreen() : textureNames_(new platform::Array()) {}

DNMGameScreen::~DNMGameScreen() {
    for (platform::Object* o : *textureNames_) DNMTextureCache::UnloadTexture(static_cast<platform::String*>(o));
    DNMTextureCache::CleanUpTextures();
    textureNames_->release();
}

// Turns off zoom only; scrolling keeps its state. A subclass that wants zoom calls EnableZoom
// after this base version, not before it.
void DNMGameScreen::LoadContent() { DisableZoom(); }
void DNMGameScreen::UnloadContent() {}
void DNMGameScreen::Update(double) {}
void DNMGameScreen::Draw() { DisplayContainer::Draw(); }
void DNMGameScreen::HandleTouchAtX(int, int) {}
void DNMGameScreen::HandleTouchMoveAtX(int x, int y) { HandleScreenScrolling(float(x), float(y)); }

// Resets the drag state that HandleScreenScrolling builds up. If an override does not call this,
// the move counter stays where it was, and the next drag can begin with a jump from the old finger
// position.
void DNMGameScreen::HandleTouchEndAtX(int, int) {
    scrollMoves_ = 0;
    lastScrollX_ = lastScrollY_ = 0;
}

void DNMGameScreen::HandleShaderReset() {}
void DNMGameScreen::HandleObjectDrop(platform::Object*, int, int) {}
platform::Array* DNMGameScreen::GetTextureNames() { return nullptr; }
bool DNMGameScreen::HandleBackButton() { return false; }

void DNMGameScreen::HandleHomeButton() {
    StopAllSoundEffects();
    PauseBackgroundMusic();
}

void DNMGameScreen::RevealScreen() {
    DNMLoadingScreen::GetInstance()->RevealScreen();
    revealed_ = true;
}

void DNMGameScreen::ExitScreen() { exiting_ = true; }

// Zoom brings scrolling with it, but DisableZoom leaves scrolling on; that takes a separate call
// to DisableScreenScroll.
void DNMGameScreen::EnableZoom() {
    zoomEnabled_ = true;
    scrollEnabled_ = true;
}
void DNMGameScreen::DisableZoom() { zoomEnabled_ = false; }
void DNMGameScreen::EnableScreenScroll() { scrollEnabled_ = true; }
void DNMGameScreen::DisableScreenScroll() { scrollEnabled_ = false; }

void DNMGameScreen::PlayBackgroundMusic(const std::string& name, bool loop) {
    platform::AudioEngine::shared().playBackgroundMusic(name, loop);
}
unsigned DNMGameScreen::PlaySoundEffectSimple(const std::string& name, bool loop) {
    return platform::AudioEngine::shared().playEffect(name, loop);
}
void DNMGameScreen::StopSoundEffectWithID(unsigned id) { platform::AudioEngine::shared().stopEffect(id); }
void DNMGameScreen::StopAllSoundEffects() { platform::AudioEngine::shared().stopAllEffects(); }
void DNMGameScreen::StopBackgroundMusic() { platform::AudioEngine::shared().stopBackgroundMusic(); }
void DNMGameScreen::PauseBackgroundMusic() { platform::AudioEngine::shared().pauseBackgroundMusic(); }
void DNMGameScreen::ResumeBackgroundMusic() { platform::AudioEngine::shared().resumeBackgroundMusic(); }
bool DNMGameScreen::IsBackgroundMusicPlaying() { return platform::AudioEngine::shared().isBackgroundMusicPlaying(); }
void DNMGameScreen::PauseAllSoundEffects() { platform::AudioEngine::shared().pauseAllEffects(); }
void DNMGameScreen::ResumeAllSoundEffects() { platform::AudioEngine::shared().resumeAllEffects(); }

// The camera is measured in zoomed units: screen = zoom * world - camera, and this is the inverse.
// With zoom 2 and camera 100, world 80 lies at screen 60, and (100 + 60) / 2 gives 80 again. The
// zoom must not be 0.
float DNMGameScreen::ScreenToWorldX(float x) {
    EngineUtils* u = EngineUtils::GetInstance();
    return (u->getCameraX() + x) / u->getScreenZoomFactor();
}
float DNMGameScreen::ScreenToWorldY(float y) {
    EngineUtils* u = EngineUtils::GetInstance();
    return (u->getCameraY() + y) / u->getScreenZoomFactor();
}
float DNMGameScreen::WorldToScreenX(float x) {
    EngineUtils* u = EngineUtils::GetInstance();
    return u->getScreenZoomFactor() * x - u->getCameraX();
}
float DNMGameScreen::WorldToScreenY(float y) {
    EngineUtils* u = EngineUtils::GetInstance();
    return u->getScreenZoomFactor() * y - u->getCameraY();
}

void DNMGameScreen::HandlePinchZoom(float zoom, platform::Point point, int) {
    if (!zoomEnabled_) return;
    EngineUtils* u = EngineUtils::GetInstance();
    // Stored first because ClampCamera works from the stored zoom. The camera targets below are
    // the pinch midpoint scaled by this same new value.
    u->setScreenZoomFactor(zoom);
    u->setCameraX(EngineUtils::FollowValue(u->getCameraX(), point.x * zoom, 20));
    u->setCameraY(EngineUtils::FollowValue(u->getCameraY(), point.y * zoom, 20));
    ClampCamera();
}

void DNMGameScreen::HandleScreenScrolling(float x, float y) {
    if (!scrollEnabled_) return;
    float previousX = lastScrollX_, previousY = lastScrollY_;
    lastScrollX_ = x;
    lastScrollY_ = y;
    ++scrollMoves_;
    // The first two moves of a drag only record positions; the very first has no real predecessor,
    // as the last position was reset to 0. With x at 100, 104 and 110 the camera first moves on
    // the third, by -6, so the world follows the finger.
    if (scrollMoves_ < 3) return;
    EngineUtils* u = EngineUtils::GetInstance();
    u->setCameraX(u->getCameraX() - (x - previousX));
    u->setCameraY(u->getCameraY() - (y - previousY));
    ClampCamera();
}

void DNMGameScreen::ClampCamera() {
    EngineUtils* u = EngineUtils::GetInstance();
    float z = u->getScreenZoomFactor();
    float ww = u->getWorldWidth(), wh = u->getWorldHeight();
    // Without a world size there is nothing to scroll over: the camera stays at 0.
    float maxX = ww > 0 ? (z - u->getLogicalWidth() / ww) * ww : 0;
    // Works out to zoom * world size - view size: a world 1000 high at zoom 1 under a view 320
    // high lets the camera go up to 680.
    float maxY = wh > 0 ? (z - u->getLogicalHeight() / wh) * wh : 0;
    u->setCameraX(Clamp(u->getCameraX(), 0, maxX));
    u->setCameraY(Clamp(u->getCameraY(), 0, maxY));
}

float DNMGameScreen::Clamp(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

void DNMGameScreen::TranslateObjectForiPad(DNMBasicObject* object) {
    if (!object) return;
    DNMVector2* at = object->GetObjectLocation();
    // The location is changed in place, so a second call stretches it again: (320, 480) becomes
    // (384, 512), and another call would take x to 460.8.
    at->SetY(static_cast<float>(static_cast<double>(at->y) * 1.0666666666666667));
    at->SetX(static_cast<float>(static_cast<double>(at->x) * 1.2));
}

void DNMGameScreen::ApplyObjectScaleFromCenter(DNMBasicObject* object, float scale) {
    if (!object) return;
    // The centre is read before the scale changes, so that the old position can be put back
    // afterwards.
    const float x = object->GetCenterX(), y = object->GetCenterY();
    object->SetScalingFactor(scale);
    object->SetCenter(x, y);
}

void DNMGameScreen::DragOver(DNMBasicObject*, int, int) {}
void DNMGameScreen::HandleAcceleroMeter(platform::Object*, platform::Acceleration*) {}
void DNMGameScreen::CallBack(int, int) {}

void DNMGameScreen::TouchBegan(platform::Touch* touch, platform::Event*) {
    platform::Point p = convertViewPointToOpenGL(touch->getLocationInView());
    HandleTouchAtX(int(p.x), int(p.y));
}
void DNMGameScreen::TouchMoved(platform::Touch* touch, platform::Event*) {
    platform::Point p = convertViewPointToOpenGL(touch->getLocationInView());
    HandleTouchMoveAtX(int(p.x), int(p.y));
}
void DNMGameScreen::TouchEnded(platform::Touch* touch, platform::Event*) {
    platform::Point p = convertViewPointToOpenGL(touch->getLocationInView());
    HandleTouchEndAtX(int(p.x), int(p.y));
}

// Turns view coordinates, with y downward, into points with y upward; tablet values are also
// halved. In landscape (100, 80) becomes (100, 400), or (50, 472) on a tablet. Otherwise the axes
// swap as well, giving (240, 380), or (344, 462) on a tablet.
platform::Point DNMGameScreen::convertViewPointToOpenGL(platform::Point p) {
    EngineUtils* u = EngineUtils::GetInstance();
    bool iPad = u->getIsIPad();
    if (u->getDNMUIInterfaceOrientation() == DNM_ORIENTATION_LANDSCAPE) {
        if (iPad) return platform::Point(p.x / 2, (1024 - p.y) / 2);
        return platform::Point(p.x, 480 - p.y);
    }
    if (iPad) return platform::Point((768 - p.y) / 2, (1024 - p.x) / 2);
    return platform::Point(320 - p.y, 480 - p.x);
}

bool DNMGameScreen::setTextureAt(int index, DNMTexture2D* texture) {
    if (index < 0 || index >= kMaxTextures) {
        platform::logTag("DNM", "texture table holds %d textures: entry %d refused", kMaxTextures, index);
        return false;
    }
    textures_[index] = texture;
    return true;
}

DNMTexture2D* DNMGameScreen::getTextureAt(int index) const {
    return index >= 0 && index < kMaxTextures ? textures_[index] : nullptr;
}

void DNMGameScreen::AddTextureName(const std::string& name) {
    // Duplicates are not filtered out: a name added twice is passed to UnloadTexture twice by the
    // destructor.
    textureNames_->addObject(platform::String::create(name));
}

} // namespace dunmere
