// The play-again pack bought as the game buys it: a lost bet on the real
// screen, Play Again tapped on the offer, the store adapter and the host's
// simulated store answering "com.ostrelune.donpack_NN" as scripted, the
// user-data manager as the store's listener. After each step the balance
// and the credited orders are read back from the user-defaults file.
#include "bonus/DoubleOrNothingMiniGameScreen.h"
#include "bonus/DoubleOrNothingPlayAgainScreen.h"
#include "bonus/RandomSource.h"
#include "screens/VQRInteractionObject.h"
#include "store/DNMIAPAdapter.h"
#include "store/PurchaseFailedPopUpScreen.h"
#include "store/WaitingScreen.h"

#include "platform/Jni.h"

#include "BonusTestSupport.h"

#include <filesystem>

using vqr::DoubleOrNothingMiniGameScreen;
using vqr::DoubleOrNothingPlayAgainScreen;
using namespace vqtest;

namespace {

constexpr int kCoins = 20000, kStake = 8000;  // the pot of 8000 takes the second pack
const char* const kProduct = "com.ostrelune.donpack_02";

// Waits until the simulated store has given every answer queued so far.
void drainBilling() {
    JNIEnv* e = env();
    jclass cls = e->FindClass("com/dunmere/dnmjavalib/DNMInAppBilling");
    ASSERT_NE(cls, nullptr);
    e->CallStaticVoidMethod(cls, e->GetStaticMethodID(cls, "drain", "()V"));
    EXPECT_FALSE(platform::Jni::clearException(e));
    e->DeleteLocalRef(cls);
}

// The orders the user-defaults file holds as credited.
std::size_t ordersOnDisk() {
    defaults()->flush();  // the writes asked for so far have ended
    dunmere::DNMUserDefaults fresh(documentsDir());
    auto* orders = dynamic_cast<platform::Dictionary*>(fresh.getObject("creditedOrderIds"));
    return orders ? orders->count() : 0;
}

struct PackPurchase : BonusStage {
    void SetUp() override {
        BonusStage::SetUp();
        std::filesystem::remove(std::filesystem::path(documentsDir()) / "DNMInAppBilling.properties");
        // The game's wiring: the user-data manager hears the store, no screen listens.
        dunmere::DNMIAPAdapter::getInstance()->setDefaultDelegate(ostrelune::OstreUserDataManager::getInstance());
        dunmere::DNMIAPAdapter::getInstance()->setDelegate(nullptr);
    }
    void TearDown() override {
        drainBilling();
        frame();
        BonusStage::TearDown();
    }

    static DoubleOrNothingMiniGameScreen* game() {
        for (auto* s : screensOf<DoubleOrNothingMiniGameScreen>())
            if (!s->isScreenExiting()) return s;
        return nullptr;
    }
    static DoubleOrNothingPlayAgainScreen* offer() {
        for (auto* s : screensOf<DoubleOrNothingPlayAgainScreen>())
            if (!s->isScreenExiting()) return s;
        return nullptr;
    }
    // Frames until the store and the game have nothing more to say.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            frame();
            drainBilling();
        }
        frame();
        frame();
    }
    // A stake won at the table, bet on red and lost to a club; the offer
    // opens when the card has turned.
    static void loseAtTheTable() {
        player()->setCoins(kCoins);
        globals()->setLastWonCoinsForDoubleOrNothing(kStake);
        screens()->AddScreen(new DoubleOrNothingMiniGameScreen());
        frame();
        for (std::uint32_t seed = 1;; ++seed) {
            vqr::RandomSource::shared().seed(seed);
            if (vqr::RandomSource::shared().uniformBelow(4) == 0) {
                vqr::RandomSource::shared().seed(seed);
                break;
            }
        }
        ASSERT_NE(game(), nullptr);
        tapOnTop(game()->getButton(0));
        ASSERT_TRUE(game()->isLost());
        for (int i = 0; i < 46 && !offer(); ++i) frame();
        frame();
        ASSERT_NE(offer(), nullptr);
        ASSERT_EQ(screens()->getTopScreen(), offer());
    }
    static int purchases() { return int(javaCalls("DNMInAppBilling.MakePurchase").size()); }
};

TEST_F(PackPurchase, TheStoresAnswerDecidesWhetherThePotIsPlayedAgain) {
    struct Session {
        const char* name;
        std::vector<std::string> answers;  // one Play Again each
        int failedPopUps;
        bool bought;
    };
    const std::vector<Session> sessions = {
        {"bought", {"success"}, 0, true},
        {"failed", {"fail:Server error"}, 1, false},
        {"cancelled", {"cancel"}, 0, false},
        {"cancelled, then bought", {"cancel", "success"}, 0, true},
        {"failed, then bought", {"fail:Server error", "success"}, 1, true},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.name);
        defaults()->resetDefaults();
        clearJavaCalls();
        loseAtTheTable();
        EXPECT_EQ(offer()->getProductId(), "donpack_02");
        const int failedBefore = vqr::PurchaseFailedPopUpScreen::createdCount();
        for (std::size_t i = 0; i < s.answers.size(); ++i) {
            SCOPED_TRACE(s.answers[i]);
            setJavaAnswer("DNMInAppBilling.MakePurchase", s.answers[i]);
            ASSERT_NE(offer(), nullptr);
            tapOnTop(offer()->getPlayAgainButton());
            settle();
            // The player closes whatever the store left over the offer.
            if (!screensOf<vqr::PurchaseFailedPopUpScreen>().empty()) {
                screens()->HandleBackButton();
                frame();
                frame();
            }
            EXPECT_EQ(purchases(), int(i) + 1);
            EXPECT_EQ(javaCalls("DNMInAppBilling.MakePurchase").back().args, std::vector<std::string>{kProduct});
            EXPECT_EQ(coinsOnDisk(), kCoins - kStake) << "the stake left at the loss; a pack pays no coins";
            const bool last = i + 1 == s.answers.size();
            EXPECT_EQ(ordersOnDisk(), last && s.bought ? 1u : 0u);
            EXPECT_EQ(offer() != nullptr, !(last && s.bought));
        }
        EXPECT_EQ(vqr::PurchaseFailedPopUpScreen::createdCount() - failedBefore, s.failedPopUps);
        EXPECT_TRUE(screensOf<vqr::WaitingScreen>().empty() ||
                    screensOf<vqr::WaitingScreen>().back()->isScreenExiting())
            << "no waiting screen is left";
        if (s.bought) {
            // One new game on the lost pot, to be cashed out before any bet.
            ASSERT_EQ(screensOf<DoubleOrNothingMiniGameScreen>().size(), 1u);
            DoubleOrNothingMiniGameScreen* replay = game();
            ASSERT_NE(replay, nullptr);
            EXPECT_TRUE(replay->isReplay());
            EXPECT_EQ(replay->getPot(), kStake);
            EXPECT_TRUE(replay->getButton(6)->getIsEnabled());
            EXPECT_EQ(javaCalls("DNMInAppBilling.ConsumePurchaseWithProductId").size(), 1u) << "consumed once credited";
            EXPECT_FALSE(dunmere::DNMNotificationCenter::sharedNotificationCenter()->hasObservers(
                "DonPackPurchaseSuccess"));
            tapOnTop(replay->getButton(6));
            frame();
            EXPECT_EQ(coinsOnDisk(), kCoins) << "the pot paid back";
        } else {
            // The offer stays with its buttons working, and Close accepts the loss.
            EXPECT_TRUE(screensOf<DoubleOrNothingMiniGameScreen>().empty());
            ASSERT_NE(offer(), nullptr);
            EXPECT_EQ(screens()->getTopScreen(), offer());
            EXPECT_TRUE(offer()->getPlayAgainButton()->getIsEnabled());
            tapOnTop(offer()->getCloseButton());
            frame();
            EXPECT_EQ(offer(), nullptr);
            EXPECT_EQ(coinsOnDisk(), kCoins - kStake);
            EXPECT_TRUE(javaCalls("DNMInAppBilling.ConsumePurchaseWithProductId").empty());
        }
        EXPECT_EQ(globals()->getLastWonCoinsForDoubleOrNothing(), 0);
        screens()->RemoveAllScreens();
        globals()->setDoubleOrNothingWinCoins(0);
        frame();
    }
}

TEST_F(PackPurchase, PlayAgainTwiceBeforeTheAnswerStartsOneGame) {
    loseAtTheTable();
    setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
    tapOnTop(offer()->getPlayAgainButton());
    tapOnTop(offer()->getPlayAgainButton());
    settle();
    EXPECT_EQ(purchases(), 2);
    EXPECT_EQ(ordersOnDisk(), 1u) << "the second answer is the same order, credited once";
    EXPECT_EQ(screensOf<DoubleOrNothingMiniGameScreen>().size(), 1u) << "one new game";
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(game()->isReplay());
    EXPECT_EQ(coinsOnDisk(), kCoins - kStake);
    // A later announcement finds no offer listening.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("DonPackPurchaseSuccess");
    frame();
    frame();
    EXPECT_EQ(screensOf<DoubleOrNothingMiniGameScreen>().size(), 1u);
}

// A pack that comes with no offer waiting for it pays the pot the offer sold
// it for, once, and is consumed: the offer closed while the store worked, or
// the game killed before the receipt and the pack found at the next start.
TEST_F(PackPurchase, APackWithNoOfferWaitingPaysItsPotOnce) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed before the receipt" : "the offer closed");
        defaults()->resetDefaults();
        std::filesystem::remove(std::filesystem::path(documentsDir()) / "DNMInAppBilling.properties");
        clearJavaCalls();
        loseAtTheTable();
        auto* store = dunmere::DNMIAPAdapter::getInstance();
        setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
        if (killed) store->setDefaultDelegate(nullptr);  // the game is gone before the receipt arrives
        tapOnTop(offer()->getPlayAgainButton());
        if (!killed) tapOnTop(offer()->getCloseButton());
        settle();
        if (killed) {
            EXPECT_EQ(coinsOnDisk(), kCoins - kStake);
            EXPECT_EQ(ordersOnDisk(), 0u);
            // The next start: the offer and the pot in memory are gone.
            screens()->RemoveAllScreens();
            globals()->setDoubleOrNothingWinCoins(0);
            globals()->setLastWonCoinsForDoubleOrNothing(0);
            frame();
            ASSERT_FALSE(dunmere::DNMNotificationCenter::sharedNotificationCenter()->hasObservers(
                "DonPackPurchaseSuccess"));
            store->setDefaultDelegate(ostrelune::OstreUserDataManager::getInstance());
            store->setDelegate(nullptr);
            store->requestProducts();
            settle();
        }
        EXPECT_EQ(coinsOnDisk(), kCoins) << "the pot paid back";
        EXPECT_EQ(player()->getTotalCoins(), kCoins);
        EXPECT_EQ(ordersOnDisk(), 1u);
        EXPECT_EQ(javaCalls("DNMInAppBilling.ConsumePurchaseWithProductId").size(), 1u);
        EXPECT_TRUE(screensOf<DoubleOrNothingMiniGameScreen>().empty()) << "no game is started";
        // The next start finds nothing more to pay.
        store->requestProducts();
        settle();
        EXPECT_EQ(coinsOnDisk(), kCoins);
        int asked = 0;
        for (const auto& call : javaCalls("DNMInAppBilling.IsItemPurchased")) asked += call.args.at(0) == kProduct;
        EXPECT_EQ(asked, killed ? 2 : 1) << "each start asks the store for the play-again packs";
        screens()->RemoveAllScreens();
        frame();
    }
}

} // namespace
