// The global game state: its first-use values, the activity indicator relay
// and the held coin-store pop-up.
#include "screens/GameVariables.h"
#include "screens/GlobalsUtils.h"
#include "store/BuyPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/GameCategoryVO.h"
#include "platform/Dictionary.h"
#include "platform/Object.h"

#include "TestJvm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using vqr::GlobalsUtils;

// These are the values of a singleton nobody has changed yet, so the test depends on nothing
// earlier in the process having used a setter on it.
TEST(GlobalState, FirstUseValues) {
    vqtest::jvm();
    GlobalsUtils* g = GlobalsUtils::getInstance();
    // The two values that do not start at zero or false: a win is worth 2 XP, and the force-update
    // need starts as true while getForceUpdateEnabled starts as false.
    EXPECT_EQ(g->getXpAwardedPerWin(), 2);
    EXPECT_TRUE(g->getIsNeedToForceUpdate());
    // A failure in this loop does not say which getter was wrong, because the flags are copied
    // into the list before they are checked.
    for (bool flag : {g->getForceUpdateEnabled(), g->getMaintenanceModeEnabled(), g->getTutorialEnabled(),
                      g->getIsW3iAdShown(), g->getScatchScreenActive(), g->getIsTouchDisable(),
                      g->getIsNeedToShowBuyScreenForHourlyBonus(), g->getIsNeedToShowBuyScreenForDailyBonus(),
                      g->getIsNeedToShowFBLoginAlertView(), g->getNeedToShowCrossPromo(), g->getCataboomPrizeWin(),
                      g->getSupportWebViewActive(), g->getIsCountryUS(), g->getIsNeedToDownloadAchievementItems(),
                      g->getAchievementAssetsDownloadInProgress(), g->getIsAnyOfferWallEnabled()})
        EXPECT_FALSE(flag);
    for (int count : {g->getFreeScratcherBonusCoins(), g->getscratcherJackPotCoins(), g->getBonusNotificationCount(),
                      g->getLastWonCoinsForDoubleOrNothing(), g->getDoubleOrNothingWinCoins(),
                      g->getAchievementAssetsCount()})
        EXPECT_EQ(count, 0);
    // The getters' results are held by the list for the length of the loop, so the reference stays
    // valid for each check.
    for (const std::string& text : {g->getGoogleAnalyticsLiveID(), g->getFlurryLiveKey(), g->getInHouseAppID(),
                                    g->getInHouseLiveURL(), g->getnativeXTriggerPoint(), g->getCataboomServerStatus(),
                                    g->getCurrentSelectedGameTypeForDON(), g->getmatAdLiveId()})
        EXPECT_EQ(text, "");
    // The service values come from the settings, in their placeholder forms.
    EXPECT_EQ(g->getGoogleAnalyticsTestID().size(), 14u);
    // Checking the length and not the text lets the placeholder change as long as it keeps its
    // size.
    EXPECT_EQ(g->getFlurryTestKey().size(), 20u);
    EXPECT_EQ(g->getPlaynomicsTestKey().size(), 19u);
    EXPECT_EQ(g->getMatAdTestId().size(), 4u);
    EXPECT_EQ(g->getmatAdTestKey().size(), 32u);
    EXPECT_EQ(g->getChartBoostTestId().size(), 24u);
    EXPECT_EQ(g->getChartBoostTestSignature().size(), 40u);
    // The packaged tables.
    ASSERT_NE(g->getCustomEvents(), nullptr);
    // The pointer is asserted non-null just before, since this line calls through it. One known
    // key shows that the table has content.
    EXPECT_NE(g->getCustomEvents()->objectForKey("settings_tap"), nullptr);
    EXPECT_NE(g->getPlaynomicsMilestones(), nullptr);
}

// A payload of true or "1" must end in the Java call that shows the indicator; false, "0" and a
// null payload must end in the one that hides it.
TEST(GlobalState, TheActivityIndicatorFollowsTheLoadingScreensFlag) {
    vqtest::jvm();
    // The result is dropped on purpose: the call makes sure the singleton exists before the first
    // notification is posted.
    GlobalsUtils::getInstance();
    auto* centre = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    const std::pair<dunmere::DNMString*, const char*> cases[] = {
        {dunmere::DNMString::createWithBool(true), "MiscManager.ShowActivityInticator"},
        {dunmere::DNMString::createWithBool(false), "MiscManager.HideActivityInticator"},
        {dunmere::DNMString::createWithString("1"), "MiscManager.ShowActivityInticator"},
        {dunmere::DNMString::createWithString("0"), "MiscManager.HideActivityInticator"},
        {nullptr, "MiscManager.HideActivityInticator"},
    };
    for (const auto& c : cases) {
        // Cleared per case, so the count of one below belongs to this post and not to the case
        // before.
        vqtest::clearJavaCalls();
        centre->postNotification("ActivityIndicatorNotif", c.first);
        // Notifications are processed in a separate step, and no frame is drawn here to do it, so
        // the test runs that step itself before it reads the Java calls.
        centre->ProcessFiredNotifications();
        const auto calls = vqtest::javaCalls();
        // Fatal rather than an expectation, because calls[0] is read on the next line.
        ASSERT_EQ(calls.size(), 1u) << c.second;
        EXPECT_EQ(calls[0].method, c.second);
    }
}

// Follows the use counts of the two atlases through load, replace, unload and a second unload. The
// counts show whether a pop-up that goes away gives back what it took.
TEST(GlobalState, TheHeldStorePopUpGivesItsAtlasesBack) {
    vqtest::jvm();
    dunmere::EngineUtils::GetInstance()->setIsHDDisplay(true);
    auto* cache = dunmere::DNMTextureCache::GetInstance();
    GlobalsUtils* g = GlobalsUtils::getInstance();
    // Earlier tests may have touched this atlas, so the later checks are relative to this count. A
    // negative count is treated as 0: a start of -1 or of 0 both expect 1 after loading.
    const int before = cache->useCountOf("BuyPopUpScreen");

    GlobalsUtils::LoadBuyPopup();
    vqr::BuyPopUpScreen* first = g->getBuyPopUpScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->useCountOf("BuyPopUpScreen"), std::max(before, 0) + 1);
    EXPECT_EQ(cache->useCountOf("GetMoreLootTutorial"), 1);

    GlobalsUtils::LoadBuyPopup();  // the second replaces the first
    EXPECT_NE(g->getBuyPopUpScreen(), first);
    // Still one use, not two: the replaced pop-up has to return its atlas as the new one takes it,
    // or each reload would add a use.
    EXPECT_EQ(cache->useCountOf("BuyPopUpScreen"), std::max(before, 0) + 1);

    // The pop-up's own unloading asks for a fresh pop-up: not carried out here.
    GlobalsUtils::UnloadBuyPopup();
    EXPECT_EQ(g->getBuyPopUpScreen(), nullptr);
    // At most 0 rather than exactly 0, so a count that goes negative once the atlas is unused
    // passes too.
    EXPECT_LE(cache->useCountOf("BuyPopUpScreen"), 0);
    EXPECT_LE(cache->useCountOf("GetMoreLootTutorial"), 0);
    GlobalsUtils::UnloadBuyPopup();  // nothing held: nothing happens
    EXPECT_EQ(g->getBuyPopUpScreen(), nullptr);
}

// Drives a pop-up by hand, without the screen manager, to show that its UnloadContent leaves
// another pop-up held in the globals.
TEST(GlobalState, AShownStorePopUpsUnloadingPreBuildsAFreshOne) {
    vqtest::jvm();
    GlobalsUtils* g = GlobalsUtils::getInstance();
    auto* shown = new vqr::BuyPopUpScreen();
    shown->InitialzeBuyPopUpScreen();
    shown->UnloadContent();
    ASSERT_NE(g->getBuyPopUpScreen(), nullptr);
    // The held pop-up must be a different object: the one just unloaded cannot be handed out
    // again.
    EXPECT_NE(g->getBuyPopUpScreen(), shown);
    // Balances the new above. The globals hold their own pop-up, so this does not affect it.
    shown->release();
    // Drops the pre-built pop-up, so that no later test starts with one held.
    GlobalsUtils::UnloadBuyPopup();
    EXPECT_EQ(g->getBuyPopUpScreen(), nullptr);
}

TEST(GlobalState, GameVariablesRetainTheChosenCategory) {
    // Keeps the autoreleased category alive to the end of the test, which is why there is no
    // release of it below.
    platform::ScopedAutoreleasePool pool;
    auto* v = vqr::GameVariables::getInstance();
    auto* category = new ostrelune::GameCategoryVO();  // autoreleased
    // Taken as a baseline, so the checks measure what the setter adds and do not assume a starting
    // count.
    const unsigned own = category->retainCount();
    v->setSelectedTournament(category);
    EXPECT_EQ(category->retainCount(), own + 1);
    v->setSelectedTournament(category);
    // Setting the same category again must leave the count alone. A setter that retained without
    // releasing the old value would give own + 2 here.
    EXPECT_EQ(category->retainCount(), own + 1);
    EXPECT_EQ(v->getSelectedTournament(), category);
    v->setSelectedTournament(nullptr);
    // Null is a valid value and gives up the held reference, which brings the count back to its
    // baseline.
    EXPECT_EQ(category->retainCount(), own);
    EXPECT_EQ(v->getSelectedAnte(), 0);
}

