// The game data's server calls and their reply handlers, against canned
// replies of a real HTTP server on 127.0.0.1, with the host's Java side.
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "screens/GlobalsUtils.h"
#include "screens/PreLoadingScreen.h"
#include "store/NoNetworkConnectionPopUpScreen.h"

#include "HttpTestServer.h"
#include "UserTestSupport.h"

#include <ctime>
#include <string>

using ostrelune::OstreGameData;
using vqr::GlobalsUtils;
using vqr::PreLoadingScreen;

namespace {

// Wraps a result in the JSON-RPC envelope. The text is spliced in as it stands, so it must itself
// be valid JSON: result("{}") gives {"jsonrpc":"2.0","id":1,"result":{}}, and a plain string needs
// its own quotes inside the argument.
std::string result(const std::string& json) { return R"({"jsonrpc":"2.0","id":1,"result":)" + json + "}"; }

// Gives each test its own server and a start-up screen whose counters begin at zero. The game data
// and globals behind it are singletons, so a test sets beforehand the values whose change, or lack
// of change, it wants to see.
class GameDataCalls : public vqtest::UserFixture {
protected:
    void SetUp() override {
        UserFixture::SetUp();
        GlobalsUtils::getInstance();  // its first use points the client at the setting's address
        // Has to come after the first use of the globals. Were they first touched later, inside a
        // test, they would point the client away from the test server again and no canned reply
        // would be fetched.
        dunmere::JSONRPCClient::SetURL(server_.url("/rpc/"));
        // The counters are static and would carry over from the previous test; from here on the
        // tests can compare them with absolute numbers.
        PreLoadingScreen::resetCounts();
    }
    // Answers the method with the result and runs the call to its handler.
    template <class Call>
    void answerWith(const std::string& method, const std::string& json, Call call) {
        server_.onRpc(method, vqtest::HttpReply::json(result(json)));
        // The server's count grows over the whole test, so the wait is for one more than before.
        // That keeps the helper usable when a test calls the same method repeatedly, as the loops
        // over bad replies do.
        std::size_t before = server_.rpcCount(method);
        call();
        // This proves only that the request has arrived. The reply still has to travel back and
        // run its handler, which is why settle() follows before the caller checks anything.
        EXPECT_TRUE(vqtest::pumpUntil([&] { return server_.rpcCount(method) > before; })) << method;
        settle();
    }
    void config(const std::string& json) {
        answerWith("GameData.getGameConfig", json, [] { OstreGameData::getInstance()->getGameConfig(); });
    }
    static GlobalsUtils* globals() { return GlobalsUtils::getInstance(); }

    // Built afresh with the fixture for each test, so neither replies nor request counts pass from
    // one test to the next. It is destroyed only after TearDown has run.
    vqtest::HttpTestServer server_;
};

// The bundle version (2) and the document version (3) differ on purpose of the checks: a handler
// that mixed them up would show. The trigger point is a string while the other settings are
// numbers.
const char* const kPlainConfig = R"({"gameConfig":{"forceUpdate":0,"config":{"isMaintenance":0,"inhouseID":"app-9",
    "inhouseLink":"http://127.0.0.1:1/tracker","cataboomEnabled":1,"isOfferWallEnabled":1,
    "achievementAssetsBundleVersionNumber":2,"achievementAssetsDocumentVersionNumber":3,
    "nativeXTriggerPoint":"12","nativeX":1,"xpToActivateOfferwall":80}}})";

} // namespace

TEST_F(GameDataCalls, TheConfigurationIsSentWithTheBuildAndPlatformAndSetsItsValues) {
    // Set to true first, so that the false expected below can only come from the reply's
    // forceUpdate of 0.
    globals()->setForceUpdateEnabled(true);
    config(kPlainConfig);
    auto requests = server_.requests();
    // back() on an empty vector is undefined, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(requests.empty());
    // The parameters are matched as exact text, in this order and without spaces; a change in how
    // the request is serialised would fail here too.
    EXPECT_NE(requests.back().body.find(R"("params":["1.6","android",0])"), std::string::npos) << requests.back().body;
    EXPECT_EQ(PreLoadingScreen::completedCount(), 1);
    EXPECT_EQ(globals()->getInHouseAppID(), "app-9");
    EXPECT_EQ(globals()->getInHouseLiveURL(), "http://127.0.0.1:1/tracker");
    EXPECT_TRUE(globals()->getNeedShowPrizeSDKPopup());
    EXPECT_TRUE(globals()->getIsAnyOfferWallEnabled());
    EXPECT_FALSE(globals()->getForceUpdateEnabled());
    EXPECT_EQ(globals()->getnativeXTriggerPoint(), "12");
    EXPECT_TRUE(OstreGameData::getInstance()->getIsNativeXEnabled());
    EXPECT_EQ(OstreGameData::getInstance()->getXpToActivateOfferwall(), 80);
    EXPECT_FLOAT_EQ(vqtest::defaults()->getFloat("bundleAchievementAssetsVersionNumber"), 2.0f);
    // Bundle 2, document 3, none unpacked: the bundle is due.
    EXPECT_FLOAT_EQ(globals()->getAchievementVersionNumber(), 3.0f);
    EXPECT_TRUE(globals()->getIsNeedToDownloadAchievementItems());
    // With version 3 unpacked it is not; a configuration without the threshold sets 0.
    vqtest::defaults()->setFloat(3.0f, "documentAchievementAssetsVersionNumber");
    config(R"({"gameConfig":{"forceUpdate":0,"config":{"achievementAssetsDocumentVersionNumber":3}}})");
    EXPECT_FALSE(globals()->getIsNeedToDownloadAchievementItems());
    EXPECT_EQ(OstreGameData::getInstance()->getXpToActivateOfferwall(), 0);
    EXPECT_FALSE(OstreGameData::getInstance()->getIsNativeXEnabled());
}

// A forceUpdate of 1 ends the reading of the reply at once: the host is told to show its alert,
// and start-up neither completes nor fails, so it stays where it is.
TEST_F(GameDataCalls, AForcedUpdateShowsTheAlertAndStopsStartUp) {
    // The reply carries 5 for the same setting. Finding 50 afterwards shows that the config block
    // was not read.
    OstreGameData::getInstance()->setXpToActivateOfferwall(50);
    config(R"({"gameConfig":{"forceUpdate":1,"config":{"xpToActivateOfferwall":5}}})");
    auto alerts = vqtest::javaCalls("MiscManager.ShowUpdateAlertView");
    // The next check indexes the first alert, so a missing one has to end the test here.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].args, (std::vector<std::string>{"Update is available!",
                                                        "Good news! A new version of the game is available.",
                                                        "Update", "https://store.velqora.invalid/app/velqora"}));
    EXPECT_TRUE(globals()->getForceUpdateEnabled());
    // Neither count can be negative, so a sum of 0 means that neither outcome was reported.
    EXPECT_EQ(PreLoadingScreen::completedCount() + PreLoadingScreen::failedCount(), 0);
    EXPECT_EQ(OstreGameData::getInstance()->getXpToActivateOfferwall(), 50) << "nothing else is read";
    // The flag lives in a singleton and would otherwise stay raised after this test.
    globals()->setForceUpdateEnabled(false);
}

TEST_F(GameDataCalls, MaintenanceShowsTheServersTextsAndTheRelaunchStartsOver) {
    // The key "maintenaceMessage" is spelled the way the handler looks it up. Respelling it only
    // here would lose the text "Back at 10" that is expected below.
    config(R"({"gameConfig":{"forceUpdate":0,"config":{"isMaintenance":1,"maintenanceTitle":"Closed",
        "maintenaceMessage":"Back at 10","maintenanceButtonTitle":"Later"}}})");
    auto alerts = vqtest::javaCalls("MiscManager.ShowMaintenanceModeAlertView");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].args, (std::vector<std::string>{"Closed", "Back at 10", "Later"}));
    EXPECT_TRUE(globals()->getMaintenanceModeEnabled());
    EXPECT_EQ(PreLoadingScreen::completedCount() + PreLoadingScreen::failedCount(), 0);
    auto* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    // The handler registers the store as an observer while it shows the alert, so the relaunch can
    // be answered only once a maintenance reply has come in.
    EXPECT_TRUE(center->hasObserver(OstreGameData::getInstance(), "kRelaunchGame"));
    // createdCount is compared with its value just before the notification, so screens made
    // earlier do not matter.
    int made = PreLoadingScreen::createdCount();
    center->postNotification("kRelaunchGame");
    vqtest::pumpOnce();
    EXPECT_EQ(PreLoadingScreen::createdCount(), made + 1) << "the start-up screen comes again";
    // The observer is gone after one relaunch. If it stayed, a later maintenance reply would add
    // to it and one notification could start the game over more than once.
    EXPECT_FALSE(center->hasObserver(OstreGameData::getInstance(), "kRelaunchGame"));
    globals()->setMaintenanceModeEnabled(false);
}

TEST_F(GameDataCalls, AConfigurationMissingWhatItDescendsIntoFails) {
    // Each reply breaks the path at a different place: no gameConfig, a number for it, no config,
    // a string for config, and a string for the whole result. The two strings contain names of
    // real keys, so a handler that searched text instead of checking for an object would be
    // caught.
    const char* const replies[] = {
        R"({})", R"({"gameConfig":5})", R"({"gameConfig":{"forceUpdate":0}})",
        R"({"gameConfig":{"forceUpdate":0,"config":"isMaintenance"}})", R"("gameConfig")",
    };
    // A marker that no reply contains; it must still be there after all five, which shows that a
    // refused configuration writes nothing to it.
    globals()->setInHouseAppID("kept");
    for (const char* reply : replies) {
        // Reset for each reply, so that every one must report exactly one failure by itself and
        // two from one reply cannot make up for none from another.
        PreLoadingScreen::resetCounts();
        config(reply);
        EXPECT_EQ(PreLoadingScreen::failedCount(), 1) << reply;
        EXPECT_EQ(PreLoadingScreen::completedCount(), 0) << reply;
    }
    EXPECT_EQ(globals()->getInHouseAppID(), "kept");
}

// Separates three situations: a reply without a usable content object is refused and the old
// document stays, an empty content is accepted and gives default bonuses, and a first row lacking
// a field gives 0 for it.
TEST_F(GameDataCalls, GameDataWithoutContentKeepsTheOldAndFails) {
    OstreGameData* data = OstreGameData::getInstance();
    auto load = [&](const std::string& json) {
        answerWith("GameData.getGameData", json, [&] { data->gameDataServerCall(); });
    };
    load(R"({"content":{"mobiledefaults":[{"hourlyBonus":700,"coin":9000}],"quests":[{"id":"q"}]}})");
    EXPECT_EQ(PreLoadingScreen::completedCount(), 1);
    EXPECT_EQ(data->getHourlyBonusCoins(), 700);
    EXPECT_EQ(data->getWelcomeBonusCoins(), 9000);
    // Kept as a pointer, so the loop checks that the very same document is still held, not just an
    // equal one.
    platform::Dictionary* kept = data->getGameData();
    for (const char* bad : {R"({})", R"({"content":[1]})", R"({"content":"x"})", R"([1,2])"}) {
        load(bad);
        EXPECT_EQ(data->getGameData(), kept) << bad;
    }
    // The counters were not reset in between, so the four bad replies add up to 4.
    EXPECT_EQ(PreLoadingScreen::failedCount(), 4);
    // An empty content object is valid, unlike a missing one. It replaces the document, and the
    // 700 and 9000 from before do not linger.
    load(R"({"content":{}})");
    EXPECT_EQ(data->getHourlyBonusCoins(), 1500) << "no sheet: the defaults";
    EXPECT_EQ(data->getWelcomeBonusCoins(), 50000);
    load(R"({"content":{"mobiledefaults":[{"hourlyBonus":10}]}})");
    EXPECT_EQ(data->getWelcomeBonusCoins(), 0) << "a first row without \"coin\"";
}

// With status 1 the reply must bring a data array with an object in it; with status 0 the data may
// be missing and the step still completes. In both the refused and the switched-off case the
// earlier promotion stays stored, and only the flag says whether to show it.
TEST_F(GameDataCalls, ThePromotionNeedsItsDataOnlyWhenOn) {
    OstreGameData* data = OstreGameData::getInstance();
    auto promo = [&](const std::string& json) {
        answerWith("User.getCrossPromo", json, [&] { data->gamePromoServerCall(); });
    };
    promo(R"({"status":1,"data":[{"id":"p7","package":"com.x","url":"http://x","coins":500}]})");
    ASSERT_NE(data->getPromoData(), nullptr);
    EXPECT_TRUE(globals()->getNeedToShowCrossPromo());
    platform::Dictionary* kept = data->getPromoData();
    promo(R"({"status":0})");
    EXPECT_EQ(data->getPromoData(), kept) << "status 0 leaves the promotion";
    EXPECT_FALSE(globals()->getNeedToShowCrossPromo());
    // One completion for the reply with status 1 and one for status 0: switching the promotion off
    // is no error.
    EXPECT_EQ(PreLoadingScreen::completedCount(), 2);
    for (const char* bad : {R"({"status":1})", R"({"status":1,"data":[]})", R"({"status":2,"data":["p"]})"}) {
        promo(bad);
        EXPECT_EQ(data->getPromoData(), kept) << bad;
        EXPECT_FALSE(globals()->getNeedToShowCrossPromo()) << bad;
    }
    EXPECT_EQ(PreLoadingScreen::failedCount(), 3);
}

// Both timers follow one rule: the remaining time must be a whole number of at least 0, and a
// missing key counts as 0. An accepted time is added to the current clock and stored; a refused
// one leaves the stored time alone and posts no notification.
TEST_F(GameDataCalls, OnlyAWholeRemainingTimeSetsTheBonusTimer) {
    OstreGameData* data = OstreGameData::getInstance();
    vqtest::NotificationCounter status("CheckForBonusStatus");
    struct Case {
        const char* reply;
        bool taken;
        // Read only when taken is true; the rows that are refused carry 0 here as a filler.
        long long remaining;
    };
    // A number such as 7200.0 is whole and passes, while 1.5 is refused rather than cut to 1. A
    // null is refused although a missing key is not, and "3600" is not converted from text.
    const Case cases[] = {
        {R"({"remainingTime":3600})", true, 3600},  {R"({})", true, 0},
        {R"({"remainingTime":0})", true, 0},        {R"({"remainingTime":7200.0})", true, 7200},
        {R"({"remainingTime":-5})", false, 0},      {R"({"remainingTime":"3600"})", false, 0},
        {R"({"remainingTime":1.5})", false, 0},     {R"({"remainingTime":null})", false, 0},
        {R"({"remainingTime":[3600]})", false, 0},
    };
    for (const char* key : {"hourlyBonusResetTime", "dailyBonusResetTime"}) {
        bool hourly = std::string(key) == "hourlyBonusResetTime";
        for (const Case& c : cases) {
            // The marker 42 lies far below any present clock time, so an untouched timer cannot be
            // mistaken for a newly set one.
            vqtest::defaults()->setDouble(42, key);
            int before = status.count;
            // The handler reads the clock somewhere between this moment and the check, so the
            // stored time is tested against a window. If the call starts at 1000 and is checked at
            // 1002, a remaining time of 3600 must give 4600 to 4602.
            double t0 = static_cast<double>(std::time(nullptr));
            answerWith(hourly ? "User.getHourlyBonus" : "User.getDailyBonus", c.reply, [&] {
                if (hourly) data->getServerTimeForHourlyBonus();
                else data->getServerTimeForDailyBonus();
            });
            double stored = vqtest::defaults()->getDouble(key);
            if (c.taken) {
                EXPECT_GE(stored, t0 + c.remaining) << key << " " << c.reply;
                EXPECT_LE(stored, static_cast<double>(std::time(nullptr)) + c.remaining) << key << " " << c.reply;
                // Exactly one notification per accepted reply, counted from before this call
                // because the counter runs on through both loops.
                EXPECT_EQ(status.count, before + 1) << c.reply;
            } else {
                EXPECT_EQ(stored, 42) << key << " " << c.reply;
                EXPECT_EQ(status.count, before) << c.reply;
            }
        }
    }
    // Outside the start-up step a refused or failed reply reaches no start-up screen.
    EXPECT_EQ(PreLoadingScreen::failedCount(), 0);
    EXPECT_EQ(PreLoadingScreen::completedCount(), 0) << "a bonus reply never advances start-up";
}

// With the purchase flag set, the daily handler does not add the server's 3600 seconds, while the
// hourly one still does. Both replies are the same, so only the flag can make the difference.
TEST_F(GameDataCalls, TheDailyTimerIsReadyAtOnceAfterAScratchPurchaseAndTheHourlyIgnoresIt) {
    OstreGameData* data = OstreGameData::getInstance();
    vqtest::defaults()->setBool(true, "ScratchScreenPurchasedActive");
    double t0 = static_cast<double>(std::time(nullptr));
    answerWith("User.getDailyBonus", R"({"remainingTime":3600})", [&] { data->getServerTimeForDailyBonus(); });
    EXPECT_LT(vqtest::defaults()->getDouble("dailyBonusResetTime"), t0 + 3600);
    answerWith("User.getHourlyBonus", R"({"remainingTime":3600})", [&] { data->getServerTimeForHourlyBonus(); });
    EXPECT_GE(vqtest::defaults()->getDouble("hourlyBonusResetTime"), t0 + 3600);
}

TEST_F(GameDataCalls, ABonusFailureReachesTheStartUpScreenOnlyFromItsStep) {
    OstreGameData* data = OstreGameData::getInstance();
    // answerWith cannot be used for errors, since it wraps everything as a result. The calls below
    // therefore wait for the running request counts 1, 2 and 3 themselves.
    server_.onRpc("User.getHourlyBonus", vqtest::HttpReply::json(R"({"jsonrpc":"2.0","id":1,"error":{"code":1}})"));
    data->getServerTimeForHourlyBonus();
    ASSERT_TRUE(vqtest::pumpUntil([&] { return server_.rpcCount("User.getHourlyBonus") >= 1; }));
    settle();
    EXPECT_EQ(PreLoadingScreen::failedCount(), 0);
    // The argument marks this one call as a start-up step, and only then does its failure reach
    // the start-up screen.
    data->getServerTimeForHourlyBonus(true);
    ASSERT_TRUE(vqtest::pumpUntil([&] { return server_.rpcCount("User.getHourlyBonus") >= 2; }));
    settle();
    EXPECT_EQ(PreLoadingScreen::failedCount(), 1);
    data->getServerTimeForHourlyBonus();  // the start-up mark does not outlive its call
    ASSERT_TRUE(vqtest::pumpUntil([&] { return server_.rpcCount("User.getHourlyBonus") >= 3; }));
    settle();
    EXPECT_EQ(PreLoadingScreen::failedCount(), 1);
}

// After start-up a failed bonus-time call shows the no-network pop-up: once,
// not again while it is up; after it closes, the next failure shows it again.
// Before the player is known (no start-up yet) only a line is logged.
TEST_F(GameDataCalls, ABonusFailureAfterStartUpShowsTheNoNetworkPopUpOnceWhileItIsUp) {
    OstreGameData* data = OstreGameData::getInstance();
    ostrelune::User* player = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
    const std::string failure = R"({"jsonrpc":"2.0","id":1,"error":{"code":1}})";
    server_.onRpc("User.getHourlyBonus", vqtest::HttpReply::json(failure));
    server_.onRpc("User.getDailyBonus", vqtest::HttpReply::json(failure));
    // Runs one failing call up to its handler. The ASSERT returns only from this lambda, so after
    // a timeout the test itself goes on to its next check.
    auto fail = [&](const char* method, bool forStartUp) {
        const std::size_t before = server_.rpcCount(method);
        if (std::string(method) == "User.getHourlyBonus") data->getServerTimeForHourlyBonus(forStartUp);
        else data->getServerTimeForDailyBonus(forStartUp);
        ASSERT_TRUE(vqtest::pumpUntil([&] { return server_.rpcCount(method) > before; })) << method;
        settle();
    };
    // One an earlier failure left up is closed first.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("NoNetworkPopupClosed");
    screens->RemoveAllScreens();
    settle();
    // Taken after the clean-up above, so that pop-ups from earlier tests count neither as created
    // nor as stacked.
    const int created = vqr::NoNetworkConnectionPopUpScreen::createdCount(), stacked = screens->getScreenCount();
    // Both identifiers are emptied to make the player unknown. Further down the unique game ID
    // alone is enough to make the player known again.
    player->setUserID("");
    player->setUniqueGameID("");
    fail("User.getHourlyBonus", false);
    EXPECT_EQ(vqr::NoNetworkConnectionPopUpScreen::createdCount(), created) << "no player yet";
    player->setUniqueGameID("vq-bonus-7");
    fail("User.getHourlyBonus", false);
    EXPECT_EQ(vqr::NoNetworkConnectionPopUpScreen::createdCount(), created + 1);
    EXPECT_EQ(screens->getScreenCount(), stacked + 1);
    // The two calls share one pop-up: the daily failure finds the one raised by the hourly call
    // and adds none.
    fail("User.getDailyBonus", false);
    fail("User.getHourlyBonus", false);
    EXPECT_EQ(vqr::NoNetworkConnectionPopUpScreen::createdCount(), created + 1) << "not again while it is up";
    // Its OK posts this and leaves.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("NoNetworkPopupClosed");
    settle();
    fail("User.getDailyBonus", false);
    EXPECT_EQ(vqr::NoNetworkConnectionPopUpScreen::createdCount(), created + 2);
    // A start-up step's failure is the start-up screen's to show.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("NoNetworkPopupClosed");
    settle();
    fail("User.getHourlyBonus", true);
    EXPECT_EQ(vqr::NoNetworkConnectionPopUpScreen::createdCount(), created + 2);
    // The failures before this one were not marked as start-up steps, so the single count belongs
    // to the last call.
    EXPECT_EQ(PreLoadingScreen::failedCount(), 1);
    screens->RemoveAllScreens();
    settle();
    // The player object outlives the test, so the ID is taken back to leave the player unknown.
    player->setUniqueGameID("");
}

TEST_F(GameDataCalls, TheCountryIsConfiguredOnceAndOnlyUpperCaseUsIsTheUs) {
    OstreGameData* data = OstreGameData::getInstance();
    auto country = [&](const std::string& code) {
        // The code is spliced between quotes and must not hold characters that JSON would need
        // escaped.
        answerWith("User.getCountryCode", R"({"countryCode":")" + code + R"("})",
                   [&] { data->getCountryCodeFromServer(); });
    };
    // Raised first, so that the false expected below shows the first configuration clearing it.
    globals()->setIsNeedToShowBuyScreenForDailyBonus(true);
    country("US");
    EXPECT_TRUE(globals()->getIsCountryUS());
    EXPECT_TRUE(vqtest::defaults()->getBool("isCataboomConfigured"));
    EXPECT_FALSE(vqtest::defaults()->getBool("freeDailyScratcherPlayed"));
    EXPECT_FALSE(globals()->getIsNeedToShowBuyScreenForDailyBonus());
    EXPECT_GT(vqtest::defaults()->getDouble("dailyBonusResetTime"), 0);
    // Configured already: only the flag changes.
    vqtest::defaults()->setDouble(5, "dailyBonusResetTime");
    // Lower case does not count as the US. Had the first-run steps been repeated, a country
    // outside the US would have marked the free card as played, so the false below also shows that
    // they were skipped.
    country("us");
    EXPECT_FALSE(globals()->getIsCountryUS());
    EXPECT_FALSE(vqtest::defaults()->getBool("freeDailyScratcherPlayed"));
    EXPECT_EQ(vqtest::defaults()->getDouble("dailyBonusResetTime"), 5);
    // A first run outside the US counts the free scratch card as played.
    vqtest::defaults()->setBool(false, "isCataboomConfigured");
    // The code must match as a whole: "USA" begins with "US" and is still not the US.
    country("USA");
    EXPECT_FALSE(globals()->getIsCountryUS());
    EXPECT_TRUE(vqtest::defaults()->getBool("freeDailyScratcherPlayed"));
    // Each of the three replies completes its start-up step, whatever the country and whether or
    // not the first-run steps were done.
    EXPECT_EQ(PreLoadingScreen::completedCount(), 3);
}
