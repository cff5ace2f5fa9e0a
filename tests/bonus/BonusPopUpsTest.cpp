// The hourly bonus as its pop-ups pay it, the chest and the winter
// promotion, on the real game (HourlyBonusFixture.h).
#include "HourlyBonusFixture.h"

#include "bonus/DailyBonus.h"
#include "bonus/HourlyBonus.h"
#include "bonus/WinterSpecialPromoScreen.h"
#include "store/BuyBonusSuccessPopUpScreen.h"

#include <cmath>

namespace vqtest {
namespace {

TEST_F(BonusPopUps, DueWhenTheStoredTimeIsNotLaterThanNow) {
    const double t = now();
    struct Case { const char* name; double stored; bool due; long long left; };
    const Case cases[] = {
        {"now", t, true, 0},
        {"one second later", t + 1, false, 1},
        {"never set", 0, true, -static_cast<long long>(t)},
        {"half an hour left", t + 1800, false, 1800},
        {"a fraction past now truncates", t + 0.75, true, 0},
    };
    for (const Case& c : cases) {
        defaults()->setDouble(c.stored, "hourlyBonusResetTime");
        EXPECT_EQ(vqr::HourlyBonus::IsDue(t), c.due) << c.name;
        EXPECT_EQ(vqr::HourlyBonus::SecondsLeft(t), c.left) << c.name;
    }
}

// One collect pays the hourly coins once; the file then holds the coins and
// the next due time together; the chest is due an hour later, not at once.
TEST_F(BonusPopUps, ChestPaysOnceAndIsDueAgainAnHourLater) {
    defaults()->setDouble(0, "hourlyBonusResetTime");
    defaults()->synchronize();
    const double before = now();
    vqr::CollectHourlyBonusPopUpScreen* chest = openChest();
    chest->onBtnCollect();
    chest->onBtnCollect();  // a second touch on the same pop-up
    EXPECT_EQ(user()->getTotalCoins(), 1000 + kHourlyCoins);
    const Json::Value saved = savedDefaults();
    EXPECT_EQ(savedNumber(saved, "totalCoins"), 1000 + kHourlyCoins);
    EXPECT_GE(savedNumber(saved, "hourlyBonusResetTime"), std::trunc(before) + 3600);
    EXPECT_FALSE(vqr::HourlyBonus::IsDue(now()));
    EXPECT_EQ(globals()->getBonusNotificationCount(), 1);
    EXPECT_EQ(remindersScheduled(), 1);
    EXPECT_EQ(javaCalls("MiscManager.SetLocalNotificationForHourlyBonusWithTimeRemaining")[0].args,
              std::vector<std::string>{"3600"});

    // The coins-received pop-up follows, the chest leaves.
    drawFrame();
    drawFrame();
    ASSERT_NE(manager()->getTopScreen(), nullptr);
    EXPECT_NE(dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(manager()->getTopScreen()), nullptr);
    ASSERT_TRUE(server_.waitForRequests(1));
    EXPECT_EQ(server_.rpcCount("User.resetHourlyBonus"), 1u);
    const std::string body = server_.requests()[0].body;
    EXPECT_NE(body.find("\"player-7731\""), std::string::npos) << body;

    // A second chest while the bonus is not due pays nothing.
    manager()->RemoveAllScreens();
    clearJavaCalls();
    openChest()->onBtnCollect();
    EXPECT_EQ(user()->getTotalCoins(), 1000 + kHourlyCoins);
    EXPECT_EQ(remindersScheduled(), 0);
    EXPECT_EQ(globals()->getBonusNotificationCount(), 1);
}

// Every write of the user defaults during a collect, as the file receives
// it, and the file after every frame that follows: none holds the coins paid
// with the bonus still due.
TEST_F(BonusPopUps, NoWriteHoldsTheCoinsWithTheBonusStillDue) {
    for (PopUp which : kCollectors) {
        SCOPED_TRACE(nameOf(which));
        manager()->RemoveAllScreens();
        user()->setCoins(1000);
        clearJavaCalls();
        const double t = now();
        const auto paidButDue = [&](const Json::Value& doc) {
            return savedNumber(doc, "totalCoins") > 1000 && savedNumber(doc, "hourlyBonusResetTime") < std::trunc(t) + 3600;
        };
        collectOn(which);
        for (int frame = 0; frame < 6; ++frame) {
            EXPECT_FALSE(paidButDue(savedDefaults())) << "after frame " << frame;
            drawFrame();
        }
        int paidWrites = 0;
        for (const JavaCall& call : javaCalls("DNMFileSaver.SaveFileContentToDocuments")) {
            if (call.args.size() < 2 || call.args[0].find("standardUserDefaults.json") == std::string::npos) continue;
            Json::Value doc;
            ASSERT_TRUE(Json::Reader().parse(call.args[1], doc));
            if (savedNumber(doc, "totalCoins") <= 1000) continue;
            ++paidWrites;
            EXPECT_FALSE(paidButDue(doc)) << "a write paid with the bonus still due";
        }
        EXPECT_GE(paidWrites, 1);
        EXPECT_EQ(savedNumber(savedDefaults(), "totalCoins"), 1000 + kHourlyCoins);
        EXPECT_EQ(user()->getTotalCoins(), 1000 + kHourlyCoins);
    }
}

// A card's payout reaches the file only together with the day's consumption;
// a card that paid nothing is consumed all the same.
TEST_F(BonusPopUps, DailyCardPayoutIsWrittenWithItsConsumption) {
    struct Case { const char* name; long long coins; };
    const Case cases[] = {{"black and red", 1000 + 10000}, {"nothing won", 0}};
    for (const Case& c : cases) {
        user()->setCoins(1000);
        defaults()->setDouble(0, "dailyBonusResetTime");
        defaults()->setBool(false, "freeDailyScratcherPlayed");
        defaults()->setBool(true, "ScratchScreenPurchasedActive");
        globals()->setIsNeedToShowBuyScreenForDailyBonus(true);
        defaults()->synchronize();
        clearJavaCalls();
        const double t = now();
        vqr::DailyBonus::ConsumeAndPay(t, c.coins);
        EXPECT_EQ(user()->getTotalCoins(), 1000 + c.coins) << c.name;
        EXPECT_FALSE(globals()->getIsNeedToShowBuyScreenForDailyBonus()) << c.name;
        for (const JavaCall& call : javaCalls("DNMFileSaver.SaveFileContentToDocuments")) {
            if (call.args.size() < 2 || call.args[0].find("standardUserDefaults.json") == std::string::npos) continue;
            Json::Value doc;
            ASSERT_TRUE(Json::Reader().parse(call.args[1], doc)) << c.name;
            if (savedNumber(doc, "totalCoins") <= 1000) continue;
            EXPECT_GE(savedNumber(doc, "dailyBonusResetTime"), std::trunc(t) + 86400) << c.name << ": paid, still due";
            EXPECT_EQ(doc["ScratchScreenPurchasedActive"].asString(), "false") << c.name;
        }
        const Json::Value saved = savedDefaults();
        EXPECT_GE(savedNumber(saved, "dailyBonusResetTime"), std::trunc(t) + 86400) << c.name;
        EXPECT_EQ(savedNumber(saved, "totalCoins"), 1000 + c.coins) << c.name;
    }
}

// Test support: the target of a daily reset, answering as the card does.
class DailyResetTarget : public platform::Object {
public:
    void ok(platform::Object*) {
        vqr::DailyBonus::ResetSucceeded();
        ++answers;
        release();
    }
    void fail(platform::Object*) {
        vqr::DailyBonus::ResetFailed(now());
        ++answers;
        release();
    }
    int answers = 0;
};

TEST_F(BonusPopUps, DailyResetFailureDuesTheCardADayLater) {
    server_.onRpc("User.resetDailyBonus", HttpReply::text("broken", 500));
    auto* target = new DailyResetTarget();
    vqr::HourlyBonus::CallForPlayer("User.resetDailyBonus", target, VQ_SEL_OBJECT(DailyResetTarget::ok),
                                    VQ_SEL_OBJECT(DailyResetTarget::fail));
    defaults()->setDouble(0, "dailyBonusResetTime");
    ASSERT_TRUE(pumpUntil([&] { return target->answers == 1; }));
    EXPECT_EQ(target->retainCount(), 1u);
    EXPECT_GE(defaults()->getDouble("dailyBonusResetTime"), std::trunc(now()) + 86390);
    const std::string body = server_.requests().back().body;
    EXPECT_NE(body.find("\"player-7731\""), std::string::npos) << body;
    target->release();
}

TEST_F(BonusPopUps, ReminderOnlyWithoutNotificationsDisabled) {
    for (PopUp which : kCollectors) {
        for (bool disabled : {false, true}) {
            SCOPED_TRACE(std::string(nameOf(which)) + (disabled ? ", reminders off" : ", reminders on"));
            manager()->RemoveAllScreens();
            clearJavaCalls();
            defaults()->setBool(disabled, "isPushNotificationDisabled");
            collectOn(which);
            EXPECT_EQ(remindersScheduled(), disabled ? 0 : 1);
        }
    }
}

// A failed reset on the server keeps the coins and sets the next bonus an
// hour after the failure.
TEST_F(BonusPopUps, FailedServerResetDuesTheBonusAnHourLater) {
    server_.onRpc("User.resetHourlyBonus", HttpReply::text("broken", 500));
    for (PopUp which : kCollectors) {
        SCOPED_TRACE(nameOf(which));
        manager()->RemoveAllScreens();
        user()->setCoins(1000);
        const std::size_t sent = server_.requests().size();
        collectOn(which);
        ASSERT_TRUE(server_.waitForRequests(sent + 1));
        defaults()->setDouble(0, "hourlyBonusResetTime");  // only the failure's own write can move it now
        ASSERT_TRUE(pumpUntil([] { return !vqr::HourlyBonus::IsDue(now()); }));
        EXPECT_EQ(user()->getTotalCoins(), 1000 + kHourlyCoins);
        EXPECT_GE(vqr::HourlyBonus::SecondsLeft(now()), 3590);
        EXPECT_EQ(server_.rpcCount("User.getHourlyBonus"), 0u);
    }
}

// A reset the server accepts asks it for the due time, which then holds.
TEST_F(BonusPopUps, AcceptedServerResetReadsTheServersDueTime) {
    server_.onRpc("User.getHourlyBonus",
                  HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{"remainingTime":1234}})"));
    for (PopUp which : kCollectors) {
        SCOPED_TRACE(nameOf(which));
        manager()->RemoveAllScreens();
        const std::size_t asked = server_.rpcCount("User.getHourlyBonus");
        NotificationCounter checks("CheckForBonusStatus");
        collectOn(which);
        ASSERT_TRUE(pumpUntil([&] { return server_.rpcCount("User.getHourlyBonus") == asked + 1; }));
        ASSERT_TRUE(pumpUntil([] { const long long left = vqr::HourlyBonus::SecondsLeft(now()); return left > 1000 && left < 1300; }));
        EXPECT_GE(vqr::HourlyBonus::SecondsLeft(now()), 1200);
        EXPECT_GE(checks.count, 2);
    }
}

// The chest over the dimmed screen: the pop-up's background and the chest in
// their colours at their places, the space around them dark.
TEST_F(BonusPopUps, ChestShowsOverTheDimmedScreen) {
    openChest();
    drawFrame();
    struct Probe { const char* what; float x, y; int r, g, b; };
    const Probe probes[] = {
        {"pop-up background", 93, 43, 0xf0, 0xe6, 0xc8},
        {"chest", 193, 113, 0xa0, 0x60, 0x20},
        {"outside, dimmed", 20, 300, 0, 0, 0},
    };
    for (const Probe& p : probes) {
        const Rgba c = gl->pixel(int(p.x * 2), int(p.y * 2));
        EXPECT_NEAR(c.r, p.r, 8) << p.what << " " << c;
        EXPECT_NEAR(c.g, p.g, 8) << p.what << " " << c;
        EXPECT_NEAR(c.b, p.b, 8) << p.what << " " << c;
    }
}

// The pop-up is gone from the stack long before the server answers; the
// answer still reaches a live pop-up (AddressSanitizer would see it freed).
TEST_F(BonusPopUps, ReplyHeldUntilThePopUpIsGone) {
    for (PopUp which : kCollectors) {
        SCOPED_TRACE(nameOf(which));
        auto gate = std::make_shared<ReplyGate>();
        HttpReply held = HttpReply::text("broken", 500);
        held.gate = gate;
        server_.onRpc("User.resetHourlyBonus", held);
        manager()->RemoveAllScreens();
        collectOn(which);
        ASSERT_TRUE(gate->waitForArrivals(1));
        for (int i = 0; i < 5; ++i) drawFrame();
        manager()->RemoveAllScreens();
        drawFrame();
        defaults()->setDouble(0, "hourlyBonusResetTime");
        gate->open();
        ASSERT_TRUE(pumpUntil([] { return !vqr::HourlyBonus::IsDue(now()); }));
    }
}

TEST_F(BonusPopUps, SunBurstTurnsSixtyDegreesInAHundredFrames) {
    vqr::CollectHourlyBonusPopUpScreen* chest = openChest();
    const float start = chest->getSunBurst()->GetRotation();
    for (int i = 0; i < 100; ++i) drawFrame();
    EXPECT_NEAR(chest->getSunBurst()->GetRotation() - start, -60.0f, 0.01f);
}

TEST_F(BonusPopUps, ChestBackKeyChangesNothing) {
    defaults()->setDouble(0, "hourlyBonusResetTime");
    openChest();
    const int screens = manager()->getScreenCount();
    manager()->getTopScreen()->HandleBackButton();
    drawFrame();
    EXPECT_EQ(manager()->getScreenCount(), screens);
    EXPECT_EQ(user()->getTotalCoins(), 1000);
}

// The promotion over the dimmed screen: its picture and both buttons in
// their colours at their places, the space around them dark.
TEST_F(BonusPopUps, WinterShowsOverTheDimmedScreen) {
    manager()->AddScreen(new vqr::WinterSpecialPromoScreen());
    drawFrame();
    drawFrame();
    struct Probe { const char* what; float x, y; int r, g, b; };
    const Probe probes[] = {
        {"promotion picture", 43, 23, 0x1c, 0x4a, 0x7a},
        {"Close", 408, 270, 0xc0, 0x30, 0x30},
        {"Buy Now", 182, 42, 0x30, 0xa0, 0x30},
        {"outside, dimmed", 10, 10, 0, 0, 0},
    };
    for (const Probe& p : probes) {
        const Rgba c = gl->pixel(int(p.x * 2), int(p.y * 2));
        EXPECT_NEAR(c.r, p.r, 8) << p.what << " " << c;
        EXPECT_NEAR(c.g, p.g, 8) << p.what << " " << c;
        EXPECT_NEAR(c.b, p.b, 8) << p.what << " " << c;
    }
    const int screens = manager()->getScreenCount();
    manager()->getTopScreen()->HandleBackButton();
    drawFrame();
    EXPECT_EQ(manager()->getScreenCount(), screens) << "the back key changes nothing";
}

TEST_F(BonusPopUps, WinterBuyNowLogsItsTapOnceAndCloses) {
    struct Case { const char* name; bool buyNow; std::size_t events; };
    const Case cases[] = {{"Buy Now", true, 1}, {"Close", false, 0}};
    for (const Case& c : cases) {
        manager()->RemoveAllScreens();
        auto* promo = new vqr::WinterSpecialPromoScreen();
        manager()->AddScreen(promo);
        drawFrame();
        clearJavaCalls();
        tap(c.buyNow ? promo->getBuyNowButton() : promo->getCloseButton());
        for (int i = 0; i < 3; ++i) drawFrame();
        EXPECT_EQ(javaCalls("GoogleAnalyticsManager.LogEvent").size(), c.events) << c.name;
        EXPECT_EQ(manager()->getScreenCount(), 0) << c.name;
        EXPECT_TRUE(javaCalls("DNMInAppBilling.MakePurchase").empty()) << c.name;
    }
}

}  // namespace
}  // namespace vqtest
