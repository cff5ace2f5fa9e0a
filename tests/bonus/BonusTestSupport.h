#pragma once

// The bonus screens' test stage: the process's JVM (the host's Java classes
// record the calls), a 960 x 640 GL surface, the packaged art, the real user
// defaults in the test's documents folder and frames run through the screen
// manager as the game runs them.

#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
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
#include "GlThreadPump.h"
#include "TouchOnTop.h"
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
    dunmere::DNMUserDefaults::standardUserDefaults()->flush();  // the writes asked for so far have ended
    dunmere::DNMUserDefaults fresh(vqtest::documentsDir());
    return fresh.getInt("totalCoins");
}

// One frame: the queued notifications (the writes asked for before it have
// ended, as a frame later on a device), then the screens' update and draw.
inline void frame() {
    vqtest::pumpOnce();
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

// A design point inside the button of the screen.
inline std::pair<int, int> pointIn(dunmere::DNMGameScreen* s, dunmere::DNMBasicObject* b) {
    std::pair<int, int> p{0, 0};
    if (!pointIn(s, b, &p)) ADD_FAILURE() << "no point inside the button";
    return p;
}

// A tap on the button of the top screen.
inline void tapOnTop(dunmere::DNMBasicObject* b) { EXPECT_TRUE(touchOnTop(b)) << "no point inside the button"; }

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
