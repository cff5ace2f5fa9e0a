// The not-enough-coins pop-up with the simulated store: what the player sees
// (panel, buttons, the offer's words) in pixels, its labels from the game
// data's "coinpack4" (or empty without one), Buy Now on release inside and
// once while pending, the crediting of "coinpack4" only, read from the
// transaction, the offer that follows, no network, and no store listener
// left after any way out.
#include "store/BuyBonusPopUpScreen.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/BuyWinterCoinsPopUpScreen.h"
#include "store/NoNetworkConnectionPopUpScreen.h"
#include "store/PurchaseFailedPopUpScreen.h"
#include "store/YouDontHaveEnoughMoneyScreen.h"

#include "StoreScreenFixture.h"

#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "data/CoinPackageVO.h"
#include "screens/VQRInteractionObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using vqr::YouDontHaveEnoughMoneyScreen;
using vqtest::Rgba;
using vqtest::clearJavaCalls;
using vqtest::near;
using vqtest::setJavaAnswer;

namespace {

// Places of the art (assets/atlases.manifest), design points, y up.
const float kBuyNowX = 276, kBuyNowY = 45;          // #e0a020, left of its caption
// Also the place where one drag from Buy Now ends, to show that lifting a finger on a button does
// not press it.
const float kCoinStoreX = 290, kCoinStoreY = 102;   // #30a050
const float kCloseX = 372, kCloseY = 229;           // #c03030
// Expected to show the bare panel and to ignore a tap, so the sample and the tap share this one
// point.
const float kAskFriendsX = 120, kAskFriendsY = 102; // its place shows the panel, #3a2a5a
const int kPanel = 0x3a2a5a;

// Gives each test the usual store packages. The pop-up takes its offer from the game data, so a
// test with other packages calls useGameData() again before open().
class NotEnoughCoins : public vqtest::StoreScreenFixture {
protected:
    void SetUp() override {
        StoreScreenFixture::SetUp();
        useGameData(vqtest::kStorePackages);
    }
    // Pushes a pop-up and runs it until the store has answered its product request.
    YouDontHaveEnoughMoneyScreen* open() {
        // run() lets the product answer come in before the test acts. The Java calls are cleared
        // afterwards, so purchases() counts only what the test itself sets off.
        auto* p = new YouDontHaveEnoughMoneyScreen();
        screens()->AddScreen(p);
        run();
        clearJavaCalls();
        return p;
    }
    static void buyNow() { tap(kBuyNowX, kBuyNowY); }
    // The text a label shows.
    static std::string shown(dunmere::DNMTTFLabel* label) { return label->getDNMEngineLabel()->getString(); }
};

} // namespace

TEST_F(NotEnoughCoins, ShowsThePanelItsButtonsAndTheOfferOverTheDimmedTable) {
    YouDontHaveEnoughMoneyScreen* p = open();
    EXPECT_EQ(shown(p->getAmountLabel()), "400,000");
    EXPECT_EQ(shown(p->getPriceLabel()), "For USD 9.50");
    EXPECT_EQ(adapter()->getDelegate(), p);
    frame();
    EXPECT_TRUE(near(at(10, 10), vqtest::dimmed(0xffffff, 0.7))) << at(10, 10);
    EXPECT_TRUE(near(at(60, 150), 0xf0e6c8)) << "the common panel " << at(60, 150);
    EXPECT_TRUE(near(at(300, 160), kPanel)) << at(300, 160);
    EXPECT_TRUE(near(at(kBuyNowX, kBuyNowY), 0xe0a020)) << at(kBuyNowX, kBuyNowY);
    EXPECT_TRUE(near(at(kCoinStoreX, kCoinStoreY), 0x30a050)) << at(kCoinStoreX, kCoinStoreY);
    EXPECT_TRUE(near(at(kCloseX, kCloseY), 0xc03030)) << at(kCloseX, kCloseY);
    // The panel's own colour at this point shows that no button has been drawn over it.
    EXPECT_TRUE(near(at(kAskFriendsX, kAskFriendsY), kPanel)) << "ask friends is never drawn";
    // The coin, gold, about (130, 50); the white words left-aligned in their boxes.
    const Rgba coin = at(130, 50);
    EXPECT_TRUE(coin.r > 200 && coin.g > 140 && coin.b < 90) << coin;
    const auto white = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(countWhere(145, 44, 200, 64, white), 30) << "the coins from x 145";
    // White just right of the coins' box would mean that the amount had run on towards Buy Now.
    EXPECT_EQ(countWhere(255, 44, 268, 64, white), 0);
    EXPECT_GT(countWhere(135, 22, 200, 42, white), 30) << "the price from x 135";
    EXPECT_EQ(countWhere(100, 20, 118, 70, white), 0) << "nothing left of the coin";
    // Its place takes no touch either.
    tap(kAskFriendsX, kAskFriendsY);
    run();
    EXPECT_FALSE(p->isScreenExiting());
    // Still one screen, so the tap has not opened anything either.
    EXPECT_EQ(screens()->getScreenCount(), 1);
}

TEST_F(NotEnoughCoins, TheLabelsComeFromCoinpack4OrStayEmpty) {
    struct Case {
        const char* name;
        std::string packages;
        const char* amount;
        const char* price;
        int purchases;  // by one Buy Now
    };
    // The id must match in full, so coinpack40 is no substitute for coinpack4. When the id occurs
    // twice the last entry wins: 1234567 at 0.5 gives "1,234,567" and "For USD 0.50", not the
    // earlier 5 coins at 1 dollar. Without the package both labels are empty and Buy Now does
    // nothing.
    const std::vector<Case> cases = {
        {"the five coin packages", vqtest::kStorePackages, "400,000", "For USD 9.50", 1},
        {"a later coinpack4 replaces an earlier one",
         R"([{"id":"coinpack4","value":5,"dollarValue":1,"bonus":0},
             {"id":"coinpack40","value":7,"dollarValue":2,"bonus":0},
             {"id":"coinpack4","value":1234567,"dollarValue":0.5,"bonus":0}])",
         "1,234,567", "For USD 0.50", 1},
        {"no coinpack4, a name sharing its prefix", R"([{"id":"coinpack40","value":7,"dollarValue":2,"bonus":0}])",
         "", "", 0},
        {"no packages", "[]", "", "", 0},
    };
    for (const Case& c : cases) {
        // Before open(), since the labels are filled from the packages that the pop-up finds then.
        useGameData(c.packages);
        YouDontHaveEnoughMoneyScreen* p = open();
        EXPECT_EQ(shown(p->getAmountLabel()), c.amount) << c.name;
        EXPECT_EQ(shown(p->getPriceLabel()), c.price) << c.name;
        frame();
        const auto white = [](Rgba px) { return px.r > 200 && px.g > 200 && px.b > 200; };
        // The amount is a C string, so a first character of zero means that it is empty. White
        // text must be seen exactly when an amount is expected.
        EXPECT_EQ(countWhere(135, 22, 255, 64, white) > 30, *c.amount != 0) << c.name;
        // A cancelled purchase adds no coins and leaves the pop-up open, so every case can make
        // the same checks after the tap.
        setJavaAnswer("DNMInAppBilling.MakePurchase", "cancel");
        buyNow();
        run();
        EXPECT_EQ(purchases(), c.purchases) << c.name;
        EXPECT_FALSE(p->isScreenExiting()) << c.name;
        screens()->RemoveAllScreens();
    }
}

TEST_F(NotEnoughCoins, BuyNowBuysOnReleaseInsideAndOnceWhilePending) {
    YouDontHaveEnoughMoneyScreen* p = open();
    setJavaAnswer("DNMInAppBilling.MakePurchase", "fail:Server error");
    // The finger is lifted at (376, 145), away from all the buttons sampled in these tests.
    touch(kBuyNowX, kBuyNowY, kBuyNowX + 100, kBuyNowY + 100);  // down on Buy Now, lifted elsewhere
    run();
    EXPECT_EQ(purchases(), 0) << "a drag off the button buys nothing";
    touch(kBuyNowX, kBuyNowY, kCoinStoreX, kCoinStoreY);  // lifted on another button
    run();
    EXPECT_EQ(purchases(), 0);
    EXPECT_FALSE(p->isScreenExiting()) << "nor does it press the button it ends on";

    // Two taps before the answer: one purchase; the failure lets Buy Now work again.
    buyNow();
    // Checked before run(): the purchase is pending from the tap itself, not from the store's
    // answer. This is what makes the second tap harmless.
    EXPECT_TRUE(p->isPurchasePending());
    buyNow();
    run();
    EXPECT_EQ(purchases(), 1);
    // The mark must go when a purchase fails, or Buy Now would stay dead for as long as the pop-up
    // is open.
    EXPECT_FALSE(p->isPurchasePending());
    EXPECT_FALSE(p->isScreenExiting()) << "a failure leaves the pop-up open";
    EXPECT_EQ(managed()->getTotalCoins(), 1000);
    ASSERT_NE(dynamic_cast<vqr::PurchaseFailedPopUpScreen*>(top()), nullptr);
    // The failure pop-up covers this one and has to go before Buy Now can be tapped again. After
    // the cancel further down, the next tap follows directly.
    top()->HandleBackButton();
    run();
    setJavaAnswer("DNMInAppBilling.MakePurchase", "cancel");
    buyNow();
    run();
    EXPECT_EQ(purchases(), 2);
    EXPECT_FALSE(p->isPurchasePending()) << "a cancel ends it too";
    buyNow();
    run();
    EXPECT_EQ(purchases(), 3);
}

TEST_F(NotEnoughCoins, BuyNowCreditsCoinpack4OnceAndOffersBonuspack4) {
    // Kept lets the pop-up be questioned after the purchase has sent it away.
    vqtest::Kept<YouDontHaveEnoughMoneyScreen> p(open());
    setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
    buyNow();
    // Waits for the first frame with a changed balance, so the checks that follow see the offer as
    // soon as it is there.
    ASSERT_TRUE(frameUntil([] { return managed()->getTotalCoins() != 1000; }));
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + 400000) << "the value, without the bonus percentage";
    // The balance must be saved as well as held in memory, or the bought coins would be lost on a
    // restart.
    EXPECT_EQ(vqtest::defaults()->getInt("totalCoins"), 1000 + 400000);
    auto* offer = dynamic_cast<vqr::BuyBonusPopUpScreen*>(top());
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->getCoinPackage(), nullptr);
    ASSERT_NE(offer->getBonusCoinPackage(), nullptr);
    EXPECT_EQ(offer->getCoinPackage()->getId(), "coinpack4");
    EXPECT_EQ(offer->getBonusCoinPackage()->getId(), "bonuspack4");
    EXPECT_TRUE(p->isScreenExiting());
    EXPECT_EQ(adapter()->getDelegate(), nullptr) << "no listener until the offer's Buy Now";
    // Lets the exit finish and leaves time for a second credit, which would push the balance above
    // 401000.
    run(4);
    EXPECT_EQ(screensOf<YouDontHaveEnoughMoneyScreen>(), 0);
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + 400000) << "credited once";
    EXPECT_FALSE(owned("com.ostrelune.coinpack4")) << "consumed";
}

TEST_F(NotEnoughCoins, AnotherPurchaseIsCreditedByTheDefaultRuleAndThePopUpStays) {
    struct Case {
        const char* product;
        int credited;
    };
    // Purchases the pop-up did not start (back from an earlier run, say),
    // coinpack4 among them: each its own value, with the coins-received pop-up.
    const std::vector<Case> cases = {{"coinpack2", 333}, {"coinpack1", 25000}, {"coinpack4", 400000}};
    for (const Case& c : cases) {
        // Each case adds to the same balance, so it is set back first; coinpack2 then gives 1000 +
        // 333 = 1333.
        managed()->setTotalCoins(1000);
        YouDontHaveEnoughMoneyScreen* p = open();
        // Goes to the store directly, past Buy Now, so the pop-up has no purchase pending when the
        // answer arrives.
        buy(c.product, "success");
        run();
        EXPECT_EQ(managed()->getTotalCoins(), 1000 + c.credited) << c.product;
        EXPECT_NE(dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(top()), nullptr) << c.product;
        EXPECT_EQ(screensOf<vqr::BuyBonusPopUpScreen>(), 0) << c.product;
        EXPECT_FALSE(p->isScreenExiting()) << c.product;
        // The pop-up stays open, so it must also go on listening for a purchase of its own.
        EXPECT_EQ(adapter()->getDelegate(), p) << c.product;
        screens()->RemoveAllScreens();
    }
}

TEST_F(NotEnoughCoins, WithoutNetworkBuyNowShowsTheNoNetworkPopUpAndBuysNothing) {
    YouDontHaveEnoughMoneyScreen* p = open();
    // The connection drops only after opening, when the offer is already filled in and Buy Now has
    // something to buy.
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "false");
    // A running count for the whole process, so the test compares it with its value before the
    // tap.
    const int popUps = vqr::NoNetworkConnectionPopUpScreen::createdCount();
    buyNow();
    run();
    EXPECT_EQ(purchases(), 0);
    EXPECT_EQ(vqr::NoNetworkConnectionPopUpScreen::createdCount(), popUps + 1);
    EXPECT_NE(dynamic_cast<vqr::NoNetworkConnectionPopUpScreen*>(top()), nullptr);
    // No purchase was started, so no answer would ever come to clear the mark. If it were set
    // here, Buy Now would stay blocked once the network is back.
    EXPECT_FALSE(p->isPurchasePending());
    EXPECT_FALSE(p->isScreenExiting());
}

TEST_F(NotEnoughCoins, NoWayOutLeavesItListening) {
    struct Case {
        const char* name;
        std::function<void(YouDontHaveEnoughMoneyScreen*)> leave;
        bool coinStore;  // the coin store is the listener afterwards
    };
    // The coin store is the one way out that leaves a listener behind, namely the new screen
    // itself. After all the others there must be none.
    const std::vector<Case> cases = {
        {"close", [](YouDontHaveEnoughMoneyScreen*) { tap(kCloseX, kCloseY); }, false},
        {"back", [](YouDontHaveEnoughMoneyScreen* p) { EXPECT_TRUE(p->HandleBackButton()); }, false},
        {"the coin store", [](YouDontHaveEnoughMoneyScreen*) { tap(kCoinStoreX, kCoinStoreY); }, true},
        {"a purchase",
         [](YouDontHaveEnoughMoneyScreen*) {
             setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
             buyNow();
             run();
         },
         false},
        {"removed from the stack", [](YouDontHaveEnoughMoneyScreen*) { screens()->RemoveAllScreens(); }, false},
    };
    for (const Case& c : cases) {
        YouDontHaveEnoughMoneyScreen* p = open();
        c.leave(p);
        run(4);
        EXPECT_EQ(screensOf<YouDontHaveEnoughMoneyScreen>(), 0) << c.name;
        // The delegate is only known by its interface, so the casts below are what show which
        // screen is listening.
        dunmere::IAPDefaultPurchaseResponse* listener = adapter()->getDelegate();
        if (c.coinStore) {
            EXPECT_NE(dynamic_cast<vqr::BuyWinterCoinsPopUpScreen*>(listener), nullptr) << c.name;
            EXPECT_NE(dynamic_cast<vqr::BuyWinterCoinsPopUpScreen*>(top()), nullptr) << c.name;
        } else {
            EXPECT_EQ(listener, nullptr) << c.name;
        }
        // A late answer reaches no pop-up that has gone.
        dunmere::DNMIAPAdapter::RequestProducts();
        run();
        screens()->RemoveAllScreens();
        // Clears the listener for the next case, so that nothing from this one, such as the coin
        // store, is still registered when a new pop-up opens.
        adapter()->setDelegate(nullptr);
        run();
    }
}
