/*
 * Connects the platform's layer callbacks to the engine. onEnter stores the window size, scale and
 * offsets in EngineUtils, creates the touch list and the pinch midpoint, and only then launches
 * the game. draw runs a frame in a fixed order: a pending shader reset, fired notifications,
 * tweens, the screen manager's update, then its clipped drawing. The touch handlers record fingers
 * in touches_ as they go down and lift, and its count helps decide whether a move is a pinch or an
 * ordinary move for the screen manager.
 */
#include "DNMEngine/display/DNMGameLayer.h"

#include "DNMEngine/Utils/GLUtils.h"
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/DNMTweener.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/Tweener.h"
#include "platform/Array.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/PointObject.h"
#include "platform/Set.h"
#include "platform/TextureCache.h"
#include "platform/Touch.h"

#include <cmath>

namespace dunmere {

DNMGameLayer::DNMGameLayer() { init(); }

DNMGameLayer::~DNMGameLayer() {
    platform::safeRelease(touches_);
    platform::safeRelease(midpoint_);
    DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, "ResetShader");
}

void DNMGameLayer::onEnter() {
    platform::Layer::onEnter();
    platform::logTag("DNM", "engine texture cache: %zu textures", platform::TextureCache::shared().count());
    setTouchEnabled(true);
    if (!touches_) touches_ = new platform::Array();
    if (!midpoint_) midpoint_ = new platform::PointObject();

    EngineUtils* u = EngineUtils::GetInstance();
    platform::Size window = platform::Director::shared().getWinSize();
    // Has to come before the logical size is chosen, since it sets the high-definition flag that
    // decides whether the window size is halved.
    IdentifyDeviecWithFrame(window);
    const int w = static_cast<int>(window.width), h = static_cast<int>(window.height);
    u->setWindowSize(w, h);
    if (u->getIsHDDisplay()) u->setLogicalSize(w / 2, h / 2);
    else u->setLogicalSize(w, h);

    const float a = window.height / kDesignHeight;
    const float b = window.width / kDesignWidth;
    // The smaller ratio fits the whole design inside the window. For 1920 x 1080 the ratios are
    // 1.6875 and 2, so s is 1.6875, offX is 150 and offY is 0; the clip then starts at 150 - 148.5
    // = 1.5 and is 1917 wide.
    const float s = a < b ? a : b;
    u->setResolutionHandler(s);
    const float offX = (window.width - s * kDesignWidth) / 2;
    const float offY = (window.height - s * kDesignHeight) / 2;
    u->setscreenWidthOffset(static_cast<int>(offX));
    u->setscreenHeightOffset(static_cast<int>(offY));

    setShaderProgram(DNMShaderCache::sharedShaderCache()->getShader());
    clip_ = platform::Rect(offX - kClipMargin * s, offY, kDesignWidth * s + 2 * kClipMargin * s, kDesignHeight * s);
    u->Launch();
    if (DNMScreenManager* manager = u->getScreenManager()) manager->LayerEntered();
}

platform::Size DNMGameLayer::IdentifyDeviecWithFrame(platform::Size frame) {
    EngineUtils* u = EngineUtils::GetInstance();
    u->setIsHDDisplay(true);
    platform::Point factor(1, 1), offset(0, 0);
    if (frame.height > frame.width) {
        std::swap(factor.x, factor.y);
        std::swap(offset.x, offset.y);
    }
    u->setConversionDeviceFactor(factor);
    u->setConversionDeviceOffset(offset);
    return platform::Size(kDesignWidth, kDesignHeight);
}

void DNMGameLayer::ResetShader(platform::Object*) { DNMTextureCache::ResetShader(); }

void DNMGameLayer::draw() {
    EngineUtils* u = EngineUtils::GetInstance();
    DNMScreenManager* manager = u->getScreenManager();
    // Clearing the flag makes the reset run once per request, and its place at the top puts it
    // before anything in this frame is updated or drawn.
    if (shouldResetShader_) {
        shouldResetShader_ = false;
        platform::AudioEngine::shared().resumeAllEffects();
        platform::AudioEngine::shared().resumeBackgroundMusic();
        DNMTextureCache::ResetShader();
        manager->HandleShaderReset();
    }
    DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    Tweener::UpdateTweens();
    DNMTweener::UpdateTweens();
    // The step is the constant 0.1, not measured time, so whatever a screen derives from it
    // advances per frame.
    manager->Update(0.1);
    // The clip rectangle is in surface pixels already: it goes to the scissor
    // box as it is, so what lies outside the letterboxed area stays untouched.
    GLUtils::EnableClippingInPixels(clip_);
    manager->Draw();
    GLUtils::DisableClipping();
}

platform::Point DNMGameLayer::getPinchMidpoint() const {
    return midpoint_ ? midpoint_->point() : platform::Point();
}

void DNMGameLayer::touchPixels(platform::Touch* touch, int& x, int& y) const {
    // The view counts y downward from the top, the engine upward from the bottom: in a window 1080
    // high, y = 200 becomes 880.
    platform::Point p = touch->getLocationInView();
    x = static_cast<int>(p.x);
    y = static_cast<int>(platform::Director::shared().getWinSize().height - p.y);
}

// Both callers check first that touches_ holds two entries. The flip of y matters for the midpoint
// but not for the distance, which is the same from either origin.
void DNMGameLayer::measurePinch() {
    auto* t1 = static_cast<platform::Touch*>(touches_->objectAtIndex(0));
    auto* t2 = static_cast<platform::Touch*>(touches_->objectAtIndex(1));
    platform::Point p1 = t1->getLocationInView(), p2 = t2->getLocationInView();
    float h = platform::Director::shared().getWinSize().height;
    midpoint_->setPoint(platform::Point((p1.x + p2.x) / 2, h - (p1.y + p2.y) / 2));
    pinchDistance_ = std::sqrt((p1.x - p2.x) * (p1.x - p2.x) + (p1.y - p2.y) * (p1.y - p2.y));
}

void DNMGameLayer::touchesBegan(platform::Set* touches, platform::Event*) {
    if (!touches_) return;
    for (platform::Object* o : *touches) touches_->addObject(o);
    // The finger that makes it two sets the starting distance and is not passed on as a touch.
    // Without this baseline the first pinch move would be compared with an old distance and the
    // zoom would jump.
    if (touches_->count() == 2) {
        measurePinch();
        return;
    }
    DNMScreenManager* manager = EngineUtils::GetInstance()->getScreenManager();
    for (platform::Object* o : *touches) {
        int x, y;
        touchPixels(static_cast<platform::Touch*>(o), x, y);
        manager->HandleTouchAtX(x, y);
    }
}

void DNMGameLayer::touchesMoved(platform::Set* touches, platform::Event*) {
    if (!touches_) return;
    bool pinch = touches_->count() == 2;
    for (platform::Object* o : *touches)
        if (!touches_->containsObject(o)) pinch = false;
    EngineUtils* u = EngineUtils::GetInstance();
    DNMScreenManager* manager = u->getScreenManager();
    if (pinch) {
        // measurePinch overwrites the distance, so the old one is saved first. Fingers that move
        // 40 pixels further apart add 40 / 400 = 0.1 to the zoom.
        float previous = pinchDistance_;
        measurePinch();
        float zoom = u->getScreenZoomFactor() + (pinchDistance_ - previous) / 400;
        manager->HandlePinchZoom(zoom, midpoint_->point(), 1);
        return;
    }
    for (platform::Object* o : *touches) {
        int x, y;
        touchPixels(static_cast<platform::Touch*>(o), x, y);
        manager->HandleTouchMoveAtX(x, y);
    }
}

void DNMGameLayer::endTouches(platform::Set* touches) {
    if (!touches_) return;
    DNMScreenManager* manager = EngineUtils::GetInstance()->getScreenManager();
    for (platform::Object* o : *touches) {
        int x, y;
        touchPixels(static_cast<platform::Touch*>(o), x, y);
        manager->HandleTouchEndAtX(x, y);
        // Taking a finger out also ends a pinch: with one entry left, further moves go to the
        // screen manager as ordinary moves.
        touches_->removeObject(o);
    }
}

void DNMGameLayer::touchesEnded(platform::Set* touches, platform::Event*) { endTouches(touches); }
void DNMGameLayer::touchesCancelled(platform::Set* touches, platform::Event*) { endTouches(touches); }

} // namespace dunmere
