/*
 * Creates the shared display record and holds the few operations on it that are more than plain
 * access.
 */
#include "DNMEngine/display/EngineUtils.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "platform/String.h"

#include <cmath>

namespace dunmere {

// Members are initialised in declaration order, and the window size is declared ahead of the world
// size.
EngineUtils::EngineUtils()
    // The window size is not measured yet when the record is made, so the
    // world size it copies is 0 by 0.
    : worldWidth_(static_cast<float>(windowWidth_)), worldHeight_(static_cast<float>(windowHeight_)) {}

EngineUtils* EngineUtils::GetInstance() {
    static EngineUtils* instance = nullptr;
    if (!instance) {
        // Stored before the screen manager is made, so a call to GetInstance from that constructor
        // would find the record instead of making another.
        instance = new EngineUtils();
        instance->screenManager_ = new DNMScreenManager();
    }
    return instance;
}

void EngineUtils::SetLaunchFunc(platform::Object* target, platform::SelectorVoid selector) {
    launchTarget_ = target;
    launchSelector_ = selector;
    launchRegistered_ = true;
}

void EngineUtils::Launch() {
    if (launchRegistered_ && launchTarget_ && launchSelector_) (launchTarget_->*launchSelector_)();
}

void EngineUtils::ResetScreenToOriginalSize() {
    setScreenZoomFactor(1);
    setCameraX(0);
    setCameraY(0);
}

float EngineUtils::FollowValue(float current, float target, float divisor) {
    // Without this jump the value would only creep closer: from 0 to 10 with divisor 2 it goes 5,
    // 7.5, 8.75, 10.
    if (std::fabs(target - current) < 2) return target;
    return current + (target - current) / divisor;
}

bool EngineUtils::iPadMode() {
    EngineUtils* e = GetInstance();
    return e->getCurrentPlatform() == DNM_PLATFORM_IOS && (e->windowWidth_ == 1024 || e->windowWidth_ == 2048);
}

void EngineUtils::setVersionNumber(platform::String* v) {
    if (v == versionNumber_) return;
    // Retain comes first, so the new string is held before the old one is let go.
    platform::safeRetain(v);
    platform::safeRelease(versionNumber_);
    versionNumber_ = v;
}

} // namespace dunmere
