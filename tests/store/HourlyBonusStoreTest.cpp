// The coin store with the hourly bonus, pushed as a test would (the game
// only builds and unloads it), with the simulated store and a JSON-RPC
// server on 127.0.0.1: the four boxes and their words in pixels, the
// countdown ("00:59:59" at 3599) and the ready state, the texts 7 lower
// without the offer wall, Collect paying once and the next due time an
// hour on before the server answers, the boxes buying on release and once
// while pending, the crediting of the bought product only, the held pop-up
// that never listens, the featured offer, the tutorial once, and no store
// listener or observer left after any way out.
#include "store/BuyBonusPopUpScreen.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/BuyPopUpScreen.h"
#include "store/CoinPackageDisplayBox.h"
#include "store/NoNetworkConnectionPopUpScreen.h"
#include "store/PurchaseFailedPopUpScreen.h"

#include "StoreScreenFixture.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "HttpTestServer.h"
#include "bonus/HourlyBonus.h"
#include "data/CoinPackageVO.h"
#include "platform/String.h"
#include "screens/GlobalsUtils.h"
#include "screens/TutorialScreen.h"
#include "screens/VQRInteractionObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using vqr::BuyPopUpScreen;
using vqtest::HttpReply;
using vqtest::Rgba;
using vqtest::clearJavaCalls;
using vqtest::near;
using vqtest::setJavaAnswer;

namespace {

// Both collecting tests expect the balance to reach 1000 + 1500 = 2500. The next-bonus line is
// compared with a text that spells out 1500, so that text has to change together with this number.
constexpr int kHourlyCoins = 1500;

// Places of the art (assets/atlases.manifest), design points, y up: each box
// (its Buy button) is 108 x 170 from y 95, at these left edges.
const float kBoxLeft[] = {24, 136, 248, 360};
// In the order of kBoxLeft. The colours are sampled 16 in from a box's left edge at y 150, between
// the rows where the price (about y 121) and the coins (about y 251) are written, so lettering
// cannot spoil the sample.
const int kBoxColour[] = {0x60b070, 0x6090d0, 0xb070c0, 0xd09050};
const float kCollectX = 405, kCollectY = 60;  // #20a040
const float kCloseX = 438, kCloseY = 284;     // #c03030, below left of its cross
const float kOfferX = 120, kOfferY = 23;      // #3070c0
const int kPanel = 0xf4e4b0;

// Whole seconds since time() has no fraction. showWithSecondsLeft relies on this when it compares
// two readings for equality.
double now() { return static_cast<double>(std::time(nullptr)); }

// Reads the string from the engine label inside, the object whose font colour the tests also read,
// rather than from the wrapper.
std::string shown(dunmere::DNMTTFLabel* label) { return label->getDNMEngineLabel()->getString(); }

// A colour at that alpha over another.
int over(int top, int below, double alpha) {
    // Each channel is mixed and rounded on its own, then shifted back to its place. With 0x20a040
    // over 0xf4e4b0 at 0.5, red is (32 + 244) / 2 = 138, green (160 + 228) / 2 = 194 and blue (64
    // + 176) / 2 = 120, which gives 0x8ac278, the waiting Collect button.
    auto part = [&](int shift) {
        return int(std::lround(((top >> shift) & 0xff) * alpha + ((below >> shift) & 0xff) * (1 - alpha))) << shift;
    };
    return part(16) | part(8) | part(0);
}

// Starts each test from the same state: offer wall and its service on, tutorial done, bonus half
// an hour away, and the RPC client pointed at this fixture's own server. Tests then change just
// the setting they are about, which must happen before open() if the pop-up is to start with it.
class HourlyBonusStore : public vqtest::StoreScreenFixture {
protected:
    void SetUp() override {
        StoreScreenFixture::SetUp();
        useGameData(vqtest::kStorePackages);
        // Plain replies that come at once. The collecting test registers its own held reply for
        // the reset to see what happens while the server is silent.
        server_.onRpc("User.resetHourlyBonus", HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{}})"));
        server_.onRpc("User.getHourlyBonus",
                      HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{"remainingTime":3600}})"));
        server_.onRpc("User.setData", HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{}})"));
        dunmere::JSONRPCClient::SetURL(server_.url("/rpc/"));
        ostrelune::OstreGameData::getInstance()->setHourlyBonusCoins(kHourlyCoins);
        ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(true);
        managed()->setUserID("player-7731");
        vqtest::defaults()->setBool(true, "isOfferWallEnabled");
        // A running tutorial may put its own screen on top of the pop-up, so it counts as
        // completed except where a test says otherwise.
        vqtest::defaults()->setBool(true, "isTutorialCompleted");
        // Half an hour ahead, so a pop-up opens counting down and with Collect disabled. A test
        // that wants to collect has to call showWithSecondsLeft(0) first.
        vqtest::defaults()->setDouble(now() + 1800, "hourlyBonusResetTime");
        // Two rather than zero, so that the one step down after a collect shows up as 1.
        vqr::GlobalsUtils::getInstance()->setBonusNotificationCount(2);
        // Off by default because unloading a pop-up with this set, the offer wall on and no alert
        // shown yet brings up the featured offer.
        vqr::GlobalsUtils::getInstance()->setIsNeedShowOfferWall(false);
    }
    void TearDown() override {
        // Deliver whatever is still on its way before the server goes.
        vqtest::pumpUntil([] { return false; }, std::chrono::milliseconds(50));
        // The URL and the service switch are shared beyond this fixture. The server goes away with
        // it, so the client must not be left pointing at its port.
        dunmere::JSONRPCClient::SetURL("");
        ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(false);
        StoreScreenFixture::TearDown();
    }
    // A pop-up set up as the game's globals do, pushed, run until the store has answered.
    static BuyPopUpScreen* open() {
        // The order matters: the set-up call comes before the push, and run() lets the product
        // answer arrive so that the boxes are filled. Clearing the Java calls last means that
        // purchases() and reminders() count only what happens after open() returns.
        auto* p = new BuyPopUpScreen();
        p->InitialzeBuyPopUpScreen();
        screens()->AddScreen(p);
        run();
        clearJavaCalls();
        return p;
    }
    // Shows the pop-up with the bonus due that many seconds from now, within one clock second.
    static void showWithSecondsLeft(long long left) {
        // The frame must be computed in the same second as the due time was written. With t = 1000
        // and 3599 left the due time is 4599; a frame drawn at 1001 would show 00:59:58. If the
        // clock has moved on by the end of the frame, the due time is written afresh and another
        // frame drawn, up to five times.
        for (int tries = 0; tries < 5; ++tries) {
            const double t = now();
            vqtest::defaults()->setDouble(t + double(left), "hourlyBonusResetTime");
            frame();
            if (now() == t) return;
        }
        // This marks the test as failed but does not stop it, so checks after the call may fail as
        // well.
        ADD_FAILURE() << "the clock kept moving";
    }
    // The same spot as the colour samples: 16 in from the left edge at y 150, well inside a button
    // that reaches from y 95 to 265.
    static void tapBox(int i) { tap(kBoxLeft[i] + 16, 150); }
    // Counts the calls recorded since the last clearJavaCalls(), which open() makes at its end.
    static int reminders() {
        return int(vqtest::javaCalls("MiscManager.SetLocalNotificationForHourlyBonusWithTimeRemaining").size());
    }

    // One server for each test, since gtest builds a new fixture object every time. Its request
    // counts therefore start at zero.
    vqtest::HttpTestServer server_;
};

} // namespace

TEST_F(HourlyBonusStore, FourBoxesShowTheirPackagesAtTheirButtons) {
    struct Case {
        const char* id;
        const char* price;
        const char* coins;
    };
    // From left to right, so box 0 holds coinpack4 and box 3 holds coinpack1. The tests that tap a
    // box by number depend on this order.
    const Case cases[] = {{"coinpack4", "USD 9.50", "400,000"},
                          {"coinpack3", "USD 4.99", "10,000"},
                          {"coinpack2", "USD 0.99", "333"},
                          {"coinpack1", "USD 19.99", "25,000"}};
    BuyPopUpScreen* p = open();
    frame();
    EXPECT_EQ(adapter()->getDelegate(), p);
    EXPECT_EQ(p->getPackages()->count(), 8u) << "every package of the game data";
    const auto white = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const auto black = [](Rgba c) { return c.r < 60 && c.g < 60 && c.b < 60; };
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        vqr::CoinPackageDisplayBox* box = p->getBox(i);
        // Has to be an ASSERT, because the next line reads through the pointer.
        ASSERT_NE(box->getCoinPackage(), nullptr) << c.id;
        EXPECT_EQ(box->getCoinPackage()->getId(), c.id);
        EXPECT_EQ(shown(box->getPriceLabel()), c.price);
        EXPECT_EQ(shown(box->getCoinsLabel()), c.coins);
        // The price 26 above the button's bottom, the coins 156, both centred 56 from its left.
        EXPECT_FLOAT_EQ(box->getPriceLabel()->GetCenterX(), kBoxLeft[i] + 56) << c.id;
        // The price centre is at 95 + 26 = 121 and the coins centre at 95 + 156 = 251. The pixel
        // counts below search y 114 to 128 and y 242 to 260, bands around these two centres.
        EXPECT_FLOAT_EQ(box->getPriceLabel()->GetCenterY(), 95 + 26) << c.id;
        EXPECT_FLOAT_EQ(box->getCoinsLabel()->GetCenterY(), 95 + 156) << c.id;
        EXPECT_TRUE(near(at(kBoxLeft[i] + 16, 150), kBoxColour[i])) << c.id << " " << at(kBoxLeft[i] + 16, 150);
        // A minimum number of white pixels shows that the text is drawn without tying the test to
        // exact glyph shapes. The coins are counted the same way, but in black.
        EXPECT_GT(countWhere(kBoxLeft[i] + 10, 114, kBoxLeft[i] + 102, 128, white), 20) << c.id << " price";
        EXPECT_GT(countWhere(kBoxLeft[i] + 10, 242, kBoxLeft[i] + 102, 260, black), 20) << c.id << " coins";
    }
    // "GET MORE COINS" in dark brown over the panel, about (240, 295); no no-network text.
    EXPECT_EQ(shown(p->getTitleLabel()), "GET MORE COINS");
    EXPECT_GT(countWhere(75, 282, 405, 308, [](Rgba c) { return near(c, 0x1d0d00, 40); }), 40);
    EXPECT_EQ(shown(p->getNoNetworkLabel()), "");
    EXPECT_TRUE(near(at(kCloseX, kCloseY), 0xc03030)) << at(kCloseX, kCloseY);
    EXPECT_TRUE(near(at(20, 200), kPanel)) << at(20, 200);
    EXPECT_TRUE(near(at(2, 2), vqtest::dimmed(0xffffff, 0.7))) << at(2, 2);
}

TEST_F(HourlyBonusStore, WithoutNetworkTheBoxesStayAwayAndTheNoNetworkTextShows) {
    // Set before open(), so the pop-up finds no network while it is being set up. The later
    // no-network test drops the connection after opening instead, when the boxes are already
    // filled.
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "false");
    BuyPopUpScreen* p = open();
    frame();
    EXPECT_EQ(shown(p->getNoNetworkLabel()),
              "The coin packs could not be loaded as we couldn\u2019t detect any internet connection. Check the "
              "connection and try again!!!");
    EXPECT_EQ(p->getBox(0)->getCoinPackage(), nullptr);
    EXPECT_GT(countWhere(75, 100, 405, 300, [](Rgba c) { return near(c, 0x990000, 40); }), 40) << "in dark red";
    // The colours must be missing too: a box without a package is not drawn at all, rather than
    // drawn empty.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(near(at(kBoxLeft[i] + 16, 150), kBoxColour[i])) << i;
}

TEST_F(HourlyBonusStore, TheCountdownRunsToTheReadyState) {
    // 3599 is 59 * 60 + 59, just short of an hour, and 86399 is 23 * 3600 + 59 * 60 + 59, just
    // short of a day.
    EXPECT_EQ(BuyPopUpScreen::FormatCountdown(3599), "00:59:59");
    EXPECT_EQ(BuyPopUpScreen::FormatCountdown(86399), "23:59:59");
    struct Case {
        long long left;
        const char* countdown;
        bool ready;
    };
    // Values on both sides of the change: one second left still counts down, zero is ready, and a
    // bonus 40 seconds overdue looks the same as one due now. 3599 and 3600 cover the carry from
    // minutes into hours, and 61 the carry from seconds into minutes.
    const std::vector<Case> cases = {{3599, "00:59:59", false}, {3600, "01:00:00", false}, {61, "00:01:01", false},
                                     {1, "00:00:01", false},     {0, "", true},             {-40, "", true}};
    for (const Case& c : cases) {
        // The last case may have left a due time in the past. Moving it half an hour ahead makes
        // every pop-up open while waiting, so the ready cases test the change on a pop-up that is
        // already shown.
        vqtest::defaults()->setDouble(now() + 1800, "hourlyBonusResetTime");
        BuyPopUpScreen* p = open();
        showWithSecondsLeft(c.left);
        const std::string what = std::to_string(c.left) + " s";
        EXPECT_EQ(shown(p->getCountdownLabel()), c.countdown) << what;
        EXPECT_EQ(p->getCollectButton()->getIsEnabled(), c.ready) << what;
        // The two lines are switched by alpha, not by their text: exactly one of them has alpha 1
        // at a time.
        EXPECT_FLOAT_EQ(p->getNextBonusLabel()->getDNMEngineLabel()->getFntColor().a, c.ready ? 0 : 1) << what;
        EXPECT_FLOAT_EQ(p->getReadyLabel()->getDNMEngineLabel()->getFntColor().a, c.ready ? 1 : 0) << what;
        frame();
        // Collect at full colour when ready, at half over the panel while waiting.
        EXPECT_TRUE(near(at(kCollectX, kCollectY), c.ready ? 0x20a040 : over(0x20a040, kPanel, 0.5), 10))
            << what << " " << at(kCollectX, kCollectY);
        // The area ends at x 330, left of the Collect button, so only the texts can supply the
        // dark pixels.
        const int ink = countWhere(30, 44, 330, 90, [](Rgba px) { return px.r < 60 && px.g < 60 && px.b < 60; });
        EXPECT_GT(ink, 40) << what << ": the next-bonus line and countdown, or the ready line";
        screens()->RemoveAllScreens();
    }
}

TEST_F(HourlyBonusStore, TheTextsSitSevenLowerWithoutTheOfferWall) {
    struct Case {
        bool offerWall;
        bool nativeX;
        float offset;
        bool buttonSeen;
    };
    // The offset follows the offer wall setting alone, while the button needs both switches. The
    // third case tells them apart: offer wall on and service off gives offset 0 but no button.
    const std::vector<Case> cases = {
        {true, true, 0, true}, {false, true, -7, false}, {true, false, 0, false}, {false, false, -7, false}};
    for (const Case& c : cases) {
        vqtest::defaults()->setBool(c.offerWall, "isOfferWallEnabled");
        ostrelune::OstreGameData::getInstance()->setIsNativeXEnabled(c.nativeX);
        BuyPopUpScreen* p = open();
        frame();
        const std::string what = std::string(c.offerWall ? "offer wall" : "no offer wall") +
                                 (c.nativeX ? ", service on" : ", service off");
        EXPECT_EQ(shown(p->getNextBonusLabel()), "NEXT HOURLY BONUS OF 1500 CHIPS READY IN:") << what;
        EXPECT_EQ(p->getReadyLabel()->getText(), "YOUR HOURLY BONUS IS READY!") << what;
        // The three lines have their centres at 78, 68 and 58 with the offer wall, and at 71, 61
        // and 51 without it.
        EXPECT_FLOAT_EQ(p->getNextBonusLabel()->GetCenterY(), 78 + c.offset) << what;
        EXPECT_FLOAT_EQ(p->getReadyLabel()->GetCenterY(), 68 + c.offset) << what;
        EXPECT_FLOAT_EQ(p->getCountdownLabel()->GetCenterY(), 58 + c.offset) << what;
        EXPECT_FLOAT_EQ(p->getCountdownLabel()->GetCenterX(), 180) << what;
        EXPECT_EQ(near(at(kOfferX, kOfferY), 0x3070c0), c.buttonSeen) << what << " " << at(kOfferX, kOfferY);
        // The countdown's ink: its lowest row moves with the offset.
        const auto ink = [](Rgba px) { return px.r < 60 && px.g < 60 && px.b < 60; };
        // Centred on 58, the countdown stays above y 48 and the band is empty. Centred on 51, its
        // lower part falls inside the band.
        EXPECT_EQ(countWhere(30, 41, 330, 48, ink) > 0, c.offset < 0) << what;
        screens()->RemoveAllScreens();
    }
    // While loaded, the notification places the texts anew.
    vqtest::defaults()->setBool(true, "isOfferWallEnabled");
    BuyPopUpScreen* p = open();
    // Changed while the pop-up is already on screen, where it was laid out at 78. After the
    // notification the line must be at 78 - 7 = 71.
    vqtest::defaults()->setBool(false, "isOfferWallEnabled");
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(vqr::BuyPopUpScreenSetUpOfferWallNotif);
    frame();
    EXPECT_FLOAT_EQ(p->getNextBonusLabel()->GetCenterY(), 71);
}

TEST_F(HourlyBonusStore, CollectPaysOnceAndTheBonusIsDueAnHourOnBeforeTheServerAnswers) {
    // The gate keeps the server's reply back until open(), so everything before that is checked
    // while the request is unanswered.
    auto gate = std::make_shared<vqtest::ReplyGate>();
    HttpReply held = HttpReply::json(R"({"id":1,"jsonrpc":"2.0","result":{}})");
    held.gate = gate;
    server_.onRpc("User.resetHourlyBonus", held);
    BuyPopUpScreen* p = open();
    showWithSecondsLeft(0);
    // Read before the tap. The due time may be based on any second between this one and the check
    // below, so it is tested against a range: a tap begun at 5000 and checked at 5001 may give
    // 8600 or 8601.
    const double before = now();
    tap(kCollectX, kCollectY);
    // No run() comes between the two taps, so the pop-up is still there for the second one. A
    // second payment would make the balance 4000 instead of 2500.
    tap(kCollectX, kCollectY);  // a second touch on the same pop-up
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + kHourlyCoins);
    const double due = vqtest::defaults()->getDouble("hourlyBonusResetTime");
    EXPECT_GE(due, std::trunc(before) + 3600);
    EXPECT_LE(due, std::trunc(now()) + 3600);
    EXPECT_TRUE(p->isScreenExiting());
    // Checked before run(), so the pop-up must have stopped listening within the tap itself and
    // not later, when it is removed.
    EXPECT_EQ(adapter()->getDelegate(), nullptr);
    EXPECT_EQ(vqr::GlobalsUtils::getInstance()->getBonusNotificationCount(), 1);
    EXPECT_EQ(reminders(), 1);
    run();
    EXPECT_NE(dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(top()), nullptr) << "the coins-received pop-up";
    EXPECT_EQ(screensOf<BuyPopUpScreen>(), 0);
    // The request reaches the server on its own time. Without this wait the count below could be
    // read before it has arrived.
    ASSERT_TRUE(gate->waitForArrivals(1));
    EXPECT_EQ(server_.rpcCount("User.resetHourlyBonus"), 1u);
    bool named = false;
    // One matching request is enough, hence the |=. The user ID set in SetUp must appear in the
    // body as a quoted string.
    for (const vqtest::HttpRequest& r : server_.requests())
        named |= r.rpcMethod() == "User.resetHourlyBonus" && r.body.find("\"player-7731\"") != std::string::npos;
    EXPECT_TRUE(named);

    // Before the server answers, a new pop-up counts down and pays nothing.
    screens()->RemoveAllScreens();
    BuyPopUpScreen* again = open();
    frame();
    EXPECT_FALSE(again->getCollectButton()->getIsEnabled());
    EXPECT_NE(shown(again->getCountdownLabel()), "");
    // Calls the handler directly, since a tap would stop at the disabled button. The handler
    // itself must refuse to pay while the bonus is not due.
    again->onBtnCollect(nullptr);
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + kHourlyCoins);
    EXPECT_FALSE(again->isScreenExiting());
    gate->open();
    // Once the reset is answered, the remaining time is asked for exactly once. Its answer of 3600
    // must not touch the balance.
    EXPECT_TRUE(vqtest::pumpUntil([&] { return server_.rpcCount("User.getHourlyBonus") == 1; }));
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + kHourlyCoins);
}

TEST_F(HourlyBonusStore, ABoxBuysOnReleaseInsideAndOnceWhilePending) {
    BuyPopUpScreen* p = open();
    setJavaAnswer("DNMInAppBilling.MakePurchase", "fail:Server error");
    // y 30 lies below the boxes, whose lower edge is at 95.
    touch(kBoxLeft[1] + 16, 150, kBoxLeft[1] + 16, 30);  // down on a box, lifted off it
    run();
    EXPECT_EQ(purchases(), 0) << "a drag off the box buys nothing";
    touch(kBoxLeft[1] + 16, 150, kBoxLeft[2] + 16, 150);  // lifted on another box
    run();
    EXPECT_EQ(purchases(), 0);
    // The answer comes only with run(), so all three taps fall while the first purchase is
    // pending. The last one is on another box: a pending purchase blocks all the boxes, not just
    // its own.
    tapBox(1);
    tapBox(1);
    tapBox(0);
    run();
    EXPECT_EQ(purchases(), 1) << "three taps before the answer, one purchase";
    ASSERT_EQ(vqtest::javaCalls("DNMInAppBilling.MakePurchase")[0].args.at(0), "com.ostrelune.coinpack3");
    // An empty product name means that nothing is pending. If the name stayed after a failure, the
    // boxes would buy nothing more.
    EXPECT_EQ(p->getPendingProduct(), "") << "the failure ends it";
    EXPECT_FALSE(p->isScreenExiting());
    ASSERT_NE(dynamic_cast<vqr::PurchaseFailedPopUpScreen*>(top()), nullptr);
    // The failure pop-up lies on top and would take the next tap, so it is closed first.
    top()->HandleBackButton();
    run();
    tapBox(1);
    run();
    // The Java calls have not been cleared since open(), so this is the first purchase plus the
    // new one.
    EXPECT_EQ(purchases(), 2);
}

TEST_F(HourlyBonusStore, ABoughtPackageIsCreditedWithoutBonusAndOffersItsBonusPack) {
    struct Case {
        int box;
        const char* id;
        int credited;
        const char* bonusPack;  // "" for none: the offer then closes itself
    };
    const std::vector<Case> cases = {{1, "coinpack3", 10000, "bonuspack3"},
                                     {0, "coinpack4", 400000, "bonuspack4"},
                                     {2, "coinpack2", 333, ""}};
    for (const Case& c : cases) {
        // Every case starts from 1000 again, because the wait below ends as soon as the balance
        // differs from that.
        managed()->setTotalCoins(1000);
        // Kept holds on to the pop-up, so that it can still be asked whether it is exiting after
        // the purchase has taken it off the stack.
        vqtest::Kept<BuyPopUpScreen> p(open());
        setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
        tapBox(c.box);
        // Stops at the first frame that shows the credit. The exit, the cleared listener and the
        // offer must all be in place by then.
        ASSERT_TRUE(frameUntil([] { return managed()->getTotalCoins() != 1000; })) << c.id;
        EXPECT_EQ(managed()->getTotalCoins(), 1000 + c.credited) << c.id;
        EXPECT_TRUE(p->isScreenExiting()) << c.id;
        EXPECT_EQ(adapter()->getDelegate(), nullptr) << c.id;
        auto* offer = dynamic_cast<vqr::BuyBonusPopUpScreen*>(top());
        ASSERT_NE(offer, nullptr) << c.id;
        EXPECT_EQ(offer->getCoinPackage()->getId(), c.id);
        if (*c.bonusPack) {
            ASSERT_NE(offer->getBonusCoinPackage(), nullptr) << c.id;
            EXPECT_EQ(offer->getBonusCoinPackage()->getId(), c.bonusPack);
        } else {
            EXPECT_EQ(offer->getBonusCoinPackage(), nullptr) << c.id;
        }
        // More frames give a second credit the chance to show itself, and the purchase time to be
        // consumed.
        run(4);
        EXPECT_EQ(managed()->getTotalCoins(), 1000 + c.credited) << "credited once";
        EXPECT_FALSE(owned(std::string("com.ostrelune.") + c.id)) << "consumed";
        screens()->RemoveAllScreens();
    }
}

TEST_F(HourlyBonusStore, AnotherPurchaseIsCreditedByTheDefaultRuleAndThePopUpStays) {
    BuyPopUpScreen* p = open();
    // Bought straight from the store and not through a box. None of the four boxes holds
    // coinpack5, so the pop-up has nothing pending that could match it.
    buy("coinpack5", "success");  // one the pop-up did not start
    run();
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + 1250000) << "its value, by the default rule";
    EXPECT_NE(dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(top()), nullptr);
    EXPECT_FALSE(p->isScreenExiting());
    EXPECT_EQ(adapter()->getDelegate(), p);
}

TEST_F(HourlyBonusStore, WithoutNetworkABoxShowsTheNoNetworkPopUpAndBuysNothing) {
    BuyPopUpScreen* p = open();
    // Only after opening, so the box has its package and the tap reaches the network check.
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "false");
    // The count keeps rising over the whole process, so only the difference means anything.
    const int popUps = vqr::NoNetworkConnectionPopUpScreen::createdCount();
    tapBox(2);
    run();
    EXPECT_EQ(purchases(), 0);
    EXPECT_EQ(vqr::NoNetworkConnectionPopUpScreen::createdCount(), popUps + 1);
    EXPECT_FALSE(p->isScreenExiting());
}

TEST_F(HourlyBonusStore, NoWayOutLeavesItListening) {
    struct Case {
        const char* name;
        std::function<void(BuyPopUpScreen*)> leave;
    };
    const std::vector<Case> cases = {
        {"close", [](BuyPopUpScreen*) { tap(kCloseX, kCloseY); }},
        {"back", [](BuyPopUpScreen* p) { EXPECT_TRUE(p->HandleBackButton()); }},
        {"collect",
         [](BuyPopUpScreen*) {
             // Without this the bonus is still half an hour away, Collect is disabled and the
             // pop-up would stay open.
             showWithSecondsLeft(0);
             tap(kCollectX, kCollectY);
         }},
        {"a purchase",
         [](BuyPopUpScreen*) {
             setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
             tapBox(3);
             run();
         }},
        {"removed from the stack", [](BuyPopUpScreen*) { screens()->RemoveAllScreens(); }},
    };
    for (const Case& c : cases) {
        BuyPopUpScreen* p = open();
        c.leave(p);
        run(4);
        EXPECT_EQ(screensOf<BuyPopUpScreen>(), 0) << c.name;
        EXPECT_EQ(adapter()->getDelegate(), nullptr) << c.name;
        // A box's notification, or the texts' one, reaches no pop-up that has gone.
        const int before = purchases();
        auto* centre = dunmere::DNMNotificationCenter::sharedNotificationCenter();
        centre->postNotification(vqr::BuyPopUpScreenNotif, platform::String::create("coinpack1"));
        centre->postNotification(vqr::BuyPopUpScreenSetUpOfferWallNotif);
        run();
        EXPECT_EQ(purchases(), before) << c.name;
        screens()->RemoveAllScreens();
        // Keeps a listener left by a failing case from spoiling the cases after it.
        adapter()->setDelegate(nullptr);
        run();
    }
}

TEST_F(HourlyBonusStore, TheHeldPopUpNeverListensAndItsUnloadingMayShowTheFeaturedOffer) {
    struct Case {
        bool offerWall, asked, shown;
    };
    // The offer is shown only when the offer wall is on and it has been asked for; each of the
    // last two cases lacks one of the two.
    const std::vector<Case> cases = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        vqtest::defaults()->setBool(c.offerWall, "isOfferWallEnabled");
        // Showing the offer sets this stored flag, as the first case does, so it is put back for
        // each case.
        vqtest::defaults()->setBool(false, "hasFeaturedAlertShowed");
        vqr::GlobalsUtils::getInstance()->setIsNeedShowOfferWall(c.asked);
        vqr::GlobalsUtils::LoadBuyPopup();
        ASSERT_NE(vqr::GlobalsUtils::getInstance()->getBuyPopUpScreen(), nullptr);
        EXPECT_EQ(screens()->getScreenCount(), 0) << "built, never pushed";
        EXPECT_EQ(adapter()->getDelegate(), nullptr);
        // The same notification that a box sends. A pop-up that was built but never pushed must
        // not have registered for it.
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(
            vqr::BuyPopUpScreenNotif, platform::String::create("coinpack1"));
        run();
        EXPECT_EQ(purchases(), 0) << "the held pop-up buys nothing";
        // Leaves only the calls that the unloading makes to be counted.
        clearJavaCalls();
        vqr::GlobalsUtils::UnloadBuyPopup();
        EXPECT_EQ(vqr::GlobalsUtils::getInstance()->getBuyPopUpScreen(), nullptr);
        EXPECT_EQ(int(vqtest::javaCalls("W3IManager.ShowFeaturedOffer").size()), c.shown ? 1 : 0);
        EXPECT_EQ(vqtest::defaults()->getBool("hasFeaturedAlertShowed"), c.shown);
    }
    // A pushed one's unloading has the globals hold a fresh one.
    vqtest::Kept<BuyPopUpScreen> p(open());
    p->HandleBackButton();
    run(4);
    ASSERT_NE(vqr::GlobalsUtils::getInstance()->getBuyPopUpScreen(), nullptr);
    EXPECT_NE(vqr::GlobalsUtils::getInstance()->getBuyPopUpScreen(), p.get());
    // The globals outlive this test, so the pop-up they now hold is unloaded here.
    vqr::GlobalsUtils::UnloadBuyPopup();
}

TEST_F(HourlyBonusStore, TheCollectTutorialOpensOnceWhileTheTutorialRuns) {
    struct Case {
        bool started, completed, opens;
    };
    // This flag lasts for the whole process, so it is cleared in case an earlier test has set it.
    // The cases depend on their order: the third opens the tutorial, and the fourth, with the same
    // settings, must not open it again.
    vqr::bonusTutorialScreenAdded = false;
    const std::vector<Case> cases = {
        {false, false, false}, {true, true, false}, {true, false, true}, {true, false, false}};  // once per process
    for (const Case& c : cases) {
        vqtest::defaults()->setBool(c.started, "isTutorialStarted");
        vqtest::defaults()->setBool(c.completed, "isTutorialCompleted");
        open();
        frame();
        EXPECT_EQ(screensOf<vqr::TutorialScreen>(), c.opens ? 1 : 0) << c.started << c.completed;
        if (c.opens) {
            frame();
            // The step's text and arrow where the atlas puts them, Collect drawn again above the dimmer.
            EXPECT_TRUE(near(at(160, 100), 0xfff0a0)) << at(160, 100);
            const Rgba arrow = at(410, 124);  // on the arrow's shaft
            EXPECT_TRUE(near(arrow, 0xf0c040) || near(arrow, 0xe0a020)) << arrow;
            // A collect through the tutorial pays the bonus.
            showWithSecondsLeft(0);
            // The tutorial is the top screen here, so the tap has to pass through it to the
            // Collect button underneath.
            tap(kCollectX, kCollectY);
            run();
            EXPECT_EQ(managed()->getTotalCoins(), 1000 + kHourlyCoins);
        }
        screens()->RemoveAllScreens();
        run();
    }
}
