#pragma once

// The bonus screens' test stage: the process's JVM (the host's Java classes
// record the calls), a 960 x 640 GL surface, the packaged art, the real user
// defaults in the test's documents folder and frames run through the screen
// manager as the game runs them.

#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMGameScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Dictionary.h"
#include "platform/TextureCache.h"
#include "screens/GlobalsUtils.h"

#include "DisplayFixtures.h"
#include "TestGl.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vqtest {

inline dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
inline dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }
inline vqr::GlobalsUtils* globals() { return vqr::GlobalsUtils::getInstance(); }
inline ostrelune::User* player() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }

// The balance as the user-defaults file holds it now, read by a fresh store.
inline int coinsOnDisk() {
    dunmere::DNMUserDefaults fresh(vqtest::documentsDir());
    return fresh.getInt("totalCoins");
}

// One frame: the queued notifications, then the screens' update and draw.
inline void frame() {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    screens()->Update(1 / 60.0);
    screens()->Draw();
}

// The screens of type T on the stack, bottom to top, exiting ones included.
template <class T>
std::vector<T*> screensOf() {
    std::vector<T*> out;
    for (int i = 0; i < screens()->getScreenCount(); ++i)
        if (auto* s = dynamic_cast<T*>(screens()->getScreenAt(i))) out.push_back(s);
    return out;
}

// A design point (y down) inside the button of the screen, as the screen's
// touch handlers take it.
inline std::pair<int, int> pointIn(dunmere::DNMGameScreen* s, dunmere::DNMBasicObject* b) {
    for (int y = 0; y < 320; y += 2)
        for (int x = 0; x < 480; x += 2)
            if (b->ContainsPoint(int(s->ScreenToWorldX(float(x))), int(s->ScreenToWorldY(float(y))))) return {x, y};
    ADD_FAILURE() << "no point inside the button";
    return {0, 0};
}

// A finger down and up on the button through the screen manager, which
// hands it to the top screen only (the surface is 960 x 640, twice the design).
inline void tapOnTop(dunmere::DNMBasicObject* b) {
    dunmere::DNMGameScreen* top = screens()->getTopScreen();
    ASSERT_NE(top, nullptr);
    const auto [x, y] = pointIn(top, b);
    screens()->HandleTouchAtX(x * 2, y * 2);
    screens()->HandleTouchEndAtX(x * 2, y * 2);
}

// The recorded Google Analytics events as (category, action, label, value).
inline std::vector<std::vector<std::string>> gaEvents() {
    std::vector<std::vector<std::string>> out;
    for (const JavaCall& c : javaCalls("GoogleAnalyticsManager.LogGAEvent")) out.push_back(c.args);
    return out;
}

struct BonusStage : ::testing::Test {
    static GlContext* gl;
    static platform::Dictionary* packaged;

    static void SetUpTestSuite() {
        jvm();
        gl = new GlContext(960, 640);
        useSurface(960, 640);
        resetEngine(true);
        packaged = ostrelune::OstreGameData::getInstance()->getGameData();
        ASSERT_NE(packaged, nullptr);
        packaged->retain();
    }
    static void TearDownTestSuite() {
        screens()->RemoveAllScreens();
        packaged->release();
        dunmere::DNMTextureCache::CleanUpTextures();
        platform::TextureCache::shared().removeAllTextures();
        dunmere::DNMShaderCache::purgeSharedShaderCache();
        delete gl;
    }
    void SetUp() override {
        screens()->RemoveAllScreens();
        ostrelune::OstreGameData::getInstance()->setGameData(packaged);
        defaults()->resetDefaults();
        globals()->setLastWonCoinsForDoubleOrNothing(0);
        globals()->setDoubleOrNothingWinCoins(0);
        globals()->setCurrentSelectedGameTypeForDON("DoN_JOB");
        recordJavaCalls(true);
        clearJavaCalls();
        clearJavaAnswers();
    }
    void TearDown() override {
        screens()->RemoveAllScreens();
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        ostrelune::OstreGameData::getInstance()->setGameData(packaged);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
};
inline GlContext* BonusStage::gl = nullptr;
inline platform::Dictionary* BonusStage::packaged = nullptr;

} // namespace vqtest
