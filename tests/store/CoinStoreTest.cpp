// The coin store with the simulated store of the host's Java side: its rows
// and their words, Buy on release inside and once while a purchase is
// pending, the crediting of exactly the bought product with its bonus, the
// offer that follows, another product left to the default rule, and no
// network.
#include "store/BuyBonusPopUpScreen.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/BuyWinterCoinsPopUpScreen.h"
#include "store/NoNetworkConnectionPopUpScreen.h"
#include "store/WinterCoinPackageObject.h"

#include "StoreTestSupport.h"

#include "DNMEngine/display/DNMTTFLabel.h"
#include "data/CoinPackageVO.h"
#include "data/OstreGameData.h"
#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "screens/VQRInteractionObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using vqr::BuyWinterCoinsPopUpScreen;
using vqr::WinterCoinPackageObject;
using vqtest::clearJavaCalls;
using vqtest::pumpOnce;
using vqtest::setJavaAnswer;

namespace {

// Coin packages of the game data, as its "inAppCredits" rows.
const char* const kPackages = R"({"content":{"inAppCredits":[
 {"id":"coinpack1","value":25000,"dollarValue":19.99,"bonus":0},
 {"id":"coinpack2","value":333,"dollarValue":0.99,"bonus":10},
 {"id":"coinpack3","value":10000,"dollarValue":4.99,"bonus":15},
 {"id":"coinpack4","value":400000,"dollarValue":9.5,"bonus":30},
 {"id":"coinpack5","value":1250000,"dollarValue":49.99,"bonus":50},
 {"id":"coinpack6","value":7,"dollarValue":0.5,"bonus":0},
 {"id":"bonuspack1","value":15000,"dollarValue":0.99,"bonus":0},
 {"id":"bonuspack2","value":40000,"dollarValue":1.99,"bonus":0},
 {"id":"bonuspack3","value":5000,"dollarValue":1.99,"bonus":20},
 {"id":"bonuspack4","value":300000,"dollarValue":9.99,"bonus":0},
 {"id":"bonuspack5","value":700000,"dollarValue":19.99,"bonus":0}]}})";

// Opens a fresh store over the packages above with a balance of 1000, so the tests can state their
// credits as 1000 plus an amount.
class CoinStore : public vqtest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        packaged = ostrelune::OstreGameData::getInstance()->getGameData();
        // Replacing the game data may drop the last reference to the old set, so one is held here
        // until TearDown has put it back.
        packaged->retain();
        platform::Dictionary* doc = vqtest::dict(kPackages);
        ostrelune::OstreGameData::getInstance()->setGameData(doc);
        managed()->setTotalCoins(1000);
        // Created only after the game data is in place, because its rows and packages come from
        // there.
        store = new BuyWinterCoinsPopUpScreen();
        screens()->AddScreen(store);
        frames();
        // Opening the store may itself call Java; clearing afterwards lets purchases() start from
        // zero in each test.
        clearJavaCalls();
    }
    void TearDown() override {
        // The base class goes first, while the packages of this test are still installed. The old
        // data is then put back, and only after that is the extra reference given up.
        StoreFixture::TearDown();
        ostrelune::OstreGameData::getInstance()->setGameData(packaged);
        packaged->release();
    }
    // Searches by product and not by index, since the rows are placed by product while the data
    // has an order of its own. A missing row fails the test and gives null.
    WinterCoinPackageObject* row(const std::string& id) {
        for (platform::Object* o : *store->getRows()) {
            auto* r = static_cast<WinterCoinPackageObject*>(o);
            if (r->getProductId() == id) return r;
        }
        ADD_FAILURE() << "no row " << id;
        return nullptr;
    }
    // Down at one place and up at another, in the store's coordinates.
    void touch(float downX, float downY, float upX, float upY) {
        // The touch handlers take whole numbers, so the coordinates are cut to int. The centre of
        // a button is far enough inside for that not to matter.
        store->HandleTouchAtX(int(downX), int(downY));
        store->HandleTouchEndAtX(int(upX), int(upY));
    }
    void tapBuy(const std::string& id) {
        // Presses and releases at the button's centre, which is the one kind of touch that buys.
        vqr::VQRInteractionObject* b = row(id)->getBuyButton();
        touch(b->GetCenterX(), b->GetCenterY(), b->GetCenterX(), b->GetCenterY());
    }
    // A running total since the last clear, so later checks in the same test expect the sum of all
    // purchases so far.
    static int purchases() { return calls("DNMInAppBilling.MakePurchase"); }
    dunmere::DNMGameScreen* top() { return screens()->getTopScreen(); }

    platform::Dictionary* packaged = nullptr;
    // A plain pointer to a screen that the screen manager removes by itself; it must not be used
    // after the removal.
    BuyWinterCoinsPopUpScreen* store = nullptr;
};

} // namespace

TEST_F(CoinStore, FiveRowsInTheirPlacesWithCoinsAndPrice) {
    struct Case {
        const char* id;
        float y;
        const char* coins;
        const char* price;
    };
    // In the order of the game data; placed by product.
    const std::vector<Case> cases = {
        {"coinpack1", 88, "25,000", "USD 19.99"}, {"coinpack5", 118, "1,250,000", "USD 49.99"},
        {"coinpack2", 148, "333", "USD 0.99"},    {"coinpack3", 178, "10,000", "USD 4.99"},
        {"coinpack4", 208, "400,000", "USD 9.50"},
    };
    // Six packages are named coinpack, but only five get a row, and the bonus packs get none.
    ASSERT_EQ(store->getRows()->count(), cases.size());
    for (const Case& c : cases) {
        WinterCoinPackageObject* r = row(c.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetX(), 80) << c.id;
        EXPECT_EQ(r->GetY(), c.y) << c.id;
        EXPECT_TRUE(r->isArranged());
        EXPECT_EQ(r->getCoinsLabel()->getText(), c.coins) << c.id;
        EXPECT_EQ(r->getPriceLabel()->getText(), c.price) << c.id;
    }
    // 15 percent of 10,000 is 1,500, so the total reads 11,500.
    EXPECT_EQ(row("coinpack3")->getBonusLabel()->getText(), "15%");
    EXPECT_EQ(row("coinpack3")->getTotalLabel()->getText(), "11,500");
    // Without a bonus the total keeps the bare number, although the coins label of the same row
    // shows "25,000".
    EXPECT_EQ(row("coinpack1")->getTotalLabel()->getText(), "25000");
    // Every package is known, the sixth included, which has no row.
    EXPECT_EQ(store->getPackages()->count(), 11u);
    EXPECT_NE(store->getPackages()->objectForKey("coinpack6"), nullptr);
    // An open store is the adapter's delegate, which is how the answer to a purchase finds its way
    // back to it.
    EXPECT_EQ(adapter()->getDelegate(), store);
    store->HandleBackButton();
    EXPECT_FALSE(store->isScreenExiting()) << "back leaves the store open";
}

TEST_F(CoinStore, TheBonusIsComputedWithoutOverflow) {
    struct Case {
        int value, bonus, coins;
    };
    // The bonus is rounded down: 10 percent of 333 is 33, giving 366, and 99 percent of 1 is 0,
    // giving 1. In the last case the result fits an int, but 1000000000 times 100 does not, so the
    // product needs a wider type before it is divided.
    const std::vector<Case> cases = {
        {10000, 15, 11500}, {333, 10, 366}, {25000, 0, 25000}, {0, 50, 0}, {1, 99, 1},
        {2000000000, 10, INT_MAX},  // 2.2 billion: kept within int
        {INT_MAX, 100, INT_MAX},    {1000000000, 100, 2000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuyWinterCoinsPopUpScreen::CoinsWithBonus(c.value, c.bonus), c.coins) << c.value << " +" << c.bonus;
}

TEST_F(CoinStore, BuyBuysOnReleaseInsideAndOnceWhilePending) {
    // Every purchase in this test fails, so the same button can be tried again without a credit or
    // a closing store getting in the way.
    setJavaAnswer("DNMInAppBilling.MakePurchase", "fail:Server error");
    vqr::VQRInteractionObject* buy = row("coinpack3")->getBuyButton();
    const float x = buy->GetCenterX(), y = buy->GetCenterY();
    touch(x, y, x + 200, y + 100);  // down on Buy, lifted elsewhere
    frames();
    EXPECT_EQ(purchases(), 0) << "a drag off the button buys nothing";
    EXPECT_EQ(store->getPendingProduct(), "");
    // Up on another row's Buy: neither buys.
    vqr::VQRInteractionObject* other = row("coinpack4")->getBuyButton();
    // The release lands on a working button that was never pressed, so a press and its release
    // must belong to the same row.
    touch(x, y, other->GetCenterX(), other->GetCenterY());
    frames();
    EXPECT_EQ(purchases(), 0);

    // Two taps before the answer: one purchase; the failure lets Buy work again.
    tapBuy("coinpack3");
    // Set during the tap itself, before a frame has run; this is what makes the store ignore the
    // next two taps.
    EXPECT_EQ(store->getPendingProduct(), "coinpack3");
    tapBuy("coinpack3");
    // The lock covers the whole store and not just the product being bought.
    tapBuy("coinpack1");
    frames();
    EXPECT_EQ(purchases(), 1);
    EXPECT_EQ(store->getPendingProduct(), "") << "the failure ends the pending purchase";
    EXPECT_FALSE(store->isScreenExiting()) << "a failure leaves the store open";
    EXPECT_EQ(managed()->getTotalCoins(), 1000);
    tapBuy("coinpack3");
    frames();
    // The count was not cleared, so 2 means one new purchase: the failed one has released the
    // lock.
    EXPECT_EQ(purchases(), 2);
}

TEST_F(CoinStore, ACompletedPackageCreditsItsBonusOnceAndOffersItsBonusPack) {
    struct Case {
        const char* id;
        int credited;
        const char* bonusPack;  // nullptr: the offer closes itself
    };
    const std::vector<Case> cases = {
        {"coinpack3", 11500, "bonuspack3"}, {"coinpack2", 366, "bonuspack2"}, {"coinpack1", 25000, "bonuspack1"}};
    for (const Case& c : cases) {
        // From the second case on, the previous pass has ended with its store removed. The old
        // offer is cleared away and a new store opened, as in SetUp.
        if (!store) {
            screens()->RemoveAllScreens();
            store = new BuyWinterCoinsPopUpScreen();
            screens()->AddScreen(store);
            frames();
        }
        managed()->setTotalCoins(1000);
        setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
        tapBuy(c.id);
        // The offer is on top before the store is removed.
        for (int i = 0; i < 3; ++i) {
            // Steps by hand, so that the checks below meet the moment when the offer is already up
            // and the old store still exists.
            pumpOnce();
            drainStore();
        }
        EXPECT_EQ(managed()->getTotalCoins(), 1000 + c.credited) << c.id;
        // The cast gives null if another screen is on top, and the assertion then ends the test
        // before the offer is used.
        auto* offer = dynamic_cast<vqr::BuyBonusPopUpScreen*>(top());
        ASSERT_NE(offer, nullptr) << c.id;
        ASSERT_NE(offer->getBonusCoinPackage(), nullptr);
        EXPECT_EQ(offer->getBonusCoinPackage()->getId(), c.bonusPack);
        EXPECT_EQ(offer->getCoinPackage()->getId(), c.id);
        EXPECT_EQ(adapter()->getDelegate(), nullptr) << "no listener until the offer's Buy Now";
        // Still allowed to read the store here: it has been told to leave but has not been removed
        // yet.
        EXPECT_TRUE(store->isScreenExiting()) << c.id;
        frames();
        // With one removal per frame, a single update might leave the old store waiting behind
        // another screen.
        for (int i = 0; i < 3; ++i) screens()->Update(1 / 60.0);  // one removal a frame
        for (int i = 0; i < screens()->getScreenCount(); ++i)
            EXPECT_EQ(dynamic_cast<BuyWinterCoinsPopUpScreen*>(screens()->getScreenAt(i)), nullptr) << "the store is gone";
        // Read again after the later frames, since a second handling of the same purchase would
        // only show now.
        EXPECT_EQ(managed()->getTotalCoins(), 1000 + c.credited) << "credited once";
        // A coin package must be used up after crediting; while it counts as owned it could not be
        // bought again.
        EXPECT_FALSE(owned("com.ostrelune." + std::string(c.id))) << "consumed";
        // The screen is gone and the pointer no longer valid. Null also tells the next pass to
        // open a new store.
        store = nullptr;
    }
}

TEST_F(CoinStore, AnotherProductIsCreditedByTheDefaultRuleAndTheStoreStays) {
    setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
    // A purchase the store did not start (one back from an earlier run, say).
    dunmere::DNMIAPAdapter::BuyProduct("coinpack4");
    frames();
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + 400000) << "its value, without the store's bonus";
    EXPECT_NE(dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(top()), nullptr) << "the coins-received pop-up";
    EXPECT_FALSE(store->isScreenExiting());
    // A purchase that is not its own must not end the store's listening, or its next one would go
    // unanswered.
    EXPECT_EQ(adapter()->getDelegate(), store);
}

TEST_F(CoinStore, WithoutNetworkBuyShowsTheNoNetworkPopUpAndBuysNothing) {
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "false");
    // The counter covers all pop-ups made so far, also in other tests, so only the difference
    // means anything.
    const int popUps = vqr::NoNetworkConnectionPopUpScreen::createdCount();
    tapBuy("coinpack2");
    frames();
    EXPECT_EQ(purchases(), 0);
    EXPECT_EQ(vqr::NoNetworkConnectionPopUpScreen::createdCount(), popUps + 1);
    EXPECT_NE(dynamic_cast<vqr::NoNetworkConnectionPopUpScreen*>(top()), nullptr);
    // The refused tap must not leave its product pending, or Buy would stay locked after the
    // network is back.
    EXPECT_EQ(store->getPendingProduct(), "");
}

TEST_F(CoinStore, CloseLeavesNoListener) {
    store->OnButtonClose(nullptr);
    EXPECT_TRUE(store->isScreenExiting());
    // Checked with no frame run after closing: the delegate is cleared during the call, so a late
    // answer cannot reach a store that is on its way out.
    EXPECT_EQ(adapter()->getDelegate(), nullptr);
}
