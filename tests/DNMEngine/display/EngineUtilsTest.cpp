/*
 * Checks the engine-wide settings record, which GetInstance hands out as one shared object, and
 * the static helpers beside it. A value set in one test is still there in the next, so the first
 * test depends on an untouched record. Later tests put back the platform, launch function and
 * version string they set.
 */
#include "DNMEngine/display/EngineUtils.h"
#include "platform/String.h"

#include <gtest/gtest.h>

using dunmere::EngineUtils;

namespace {

struct Target : platform::Object {
    int calls = 0;
    void launch() { ++calls; }
};

} // namespace

// Runs first in its own process: the record as it is made, before any entry.
TEST(EngineUtils, ValuesAtCreation) {
    EngineUtils* u = EngineUtils::GetInstance();
    EXPECT_EQ(u, EngineUtils::GetInstance());
    EXPECT_FALSE(u->getIsHDDisplay());
    EXPECT_EQ(u->getResolutionHandler(), 1);
    EXPECT_EQ(u->getscreenWidthOffset(), 0);
    EXPECT_EQ(u->getscreenHeightOffset(), 0);
    EXPECT_EQ(u->getWorldWidth(), 0);
    EXPECT_EQ(u->getScreenZoomFactor(), 1);
    EXPECT_EQ(u->getMaxZoomFactor(), 2);
    EXPECT_EQ(u->getPtmRatio(), 32);
    EXPECT_EQ(u->getConversionDeviceFactor(), platform::Point(0, 0));
    EXPECT_NE(u->getScreenManager(), nullptr);
    u->Launch();  // nothing registered: nothing happens
}

TEST(EngineUtils, FollowValueSnapsWhenCloseElseMovesADivisorth) {
    // A distance of 1.5 snaps to the target. 50 is 40 away, so one step covers 40 / 20 = 2 and
    // gives 12. Approached from above, 1.9 away snaps too.
    EXPECT_FLOAT_EQ(EngineUtils::FollowValue(10, 11.5f, 20), 11.5f);
    EXPECT_FLOAT_EQ(EngineUtils::FollowValue(10, 50, 20), 12);
    EXPECT_FLOAT_EQ(EngineUtils::FollowValue(10, 8.1f, 20), 8.1f);
}

TEST(EngineUtils, IPadModeOnlyOnTheSecondPlatform) {
    EngineUtils* u = EngineUtils::GetInstance();
    for (int w : {960, 1024, 2048}) {
        u->setWindowSize(w, 768);
        EXPECT_FALSE(EngineUtils::iPadMode()) << w;
    }
    // The width is still 2048 from the loop's last pass, so the platform alone turns the answer to
    // true.
    u->setCurrentPlatform(dunmere::DNM_PLATFORM_IOS);
    EXPECT_TRUE(EngineUtils::iPadMode());
    u->setWindowSize(960, 640);
    EXPECT_FALSE(EngineUtils::iPadMode());
    u->setCurrentPlatform(dunmere::DNM_PLATFORM_ANDROID);
}

TEST(EngineUtils, VersionNumberRetainsAndTheSameStringChangesNothing) {
    EngineUtils* u = EngineUtils::GetInstance();
    auto* v = new platform::String("1.0");
    u->setVersionNumber(v);
    EXPECT_EQ(v->retainCount(), 2u);
    // Setting the same string again must not add a second reference, or the release at the end
    // would leave the string alive.
    u->setVersionNumber(v);
    EXPECT_EQ(v->retainCount(), 2u);
    u->setVersionNumber(nullptr);
    EXPECT_EQ(v->retainCount(), 1u);
    v->release();
}

TEST(EngineUtils, LaunchCallsTheRegisteredFunction) {
    Target t;
    EngineUtils::GetInstance()->SetLaunchFunc(&t, VQ_SEL_VOID(Target::launch));
    EngineUtils::GetInstance()->Launch();
    EXPECT_EQ(t.calls, 1);
    // The target is on the stack, so it is unregistered before it goes away.
    EngineUtils::GetInstance()->SetLaunchFunc(nullptr, nullptr);
}

TEST(EngineUtils, ResetScreenToOriginalSize) {
    EngineUtils* u = EngineUtils::GetInstance();
    u->setScreenZoomFactor(1.7f);
    u->setCameraX(5);
    u->setCameraY(6);
    u->ResetScreenToOriginalSize();
    EXPECT_EQ(u->getScreenZoomFactor(), 1);
    EXPECT_EQ(u->getCameraX(), 0);
    EXPECT_EQ(u->getCameraY(), 0);
}
