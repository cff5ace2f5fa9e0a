/*
 * Buys products through the store adapter against a simulated store and checks what comes of each
 * answer: coins credited, listener callbacks, order ids kept, products consumed and analytics
 * sent. A purchase tells the listening screen at once, reaches the store a frame later, and comes
 * back as a receipt that the screen or, without one, the user-data manager credits. Consumption
 * follows the credit, so a coin package that nobody credited stays owned and can be picked up by a
 * later product request. The adapter, the balance and the user defaults are shared, so tests that
 * loop over cases call TearDown() and SetUp() themselves.
 */
#include "StoreTestSupport.h"

#include "data/CoinPackageVO.h"
#include "screens/PreLoadingScreen.h"
#include "services/DNMInHouseAnalytics.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/DNMIAPAdapterJNI.h"
#include "store/PurchaseFailedPopUpScreen.h"
#include "store/WaitingScreen.h"

#include "DNMEngine/network/JSONRPCClient.h"
#include "screens/GlobalsUtils.h"

#include "platform/Array.h"

#include "HttpTestServer.h"

#include <memory>

using vqtest::clearJavaCalls;
using vqtest::defaults;
using vqtest::javaCalls;
using vqtest::setJavaAnswer;

namespace {

// Store-side ids carry this prefix; BuyProduct() and the game data use the bare id.
constexpr const char* kPrefix = "com.ostrelune.";

// Reads the value from the game data in use, without the bonus, so expectations follow the data.
// An unknown id fails the test but lets it run on with 0.
int packageValue(const std::string& id) {
    platform::Array* packages = ostrelune::OstreGameData::getInstance()->getCoinPackages();
    for (std::size_t i = 0; i < packages->count(); ++i) {
        auto* p = dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectAtIndex(i));
        if (p && p->getId() == id) return p->getValue();
    }
    ADD_FAILURE() << "no package " << id;
    return 0;
}

// Times the in-house queue holds a record with this label.
int inHouseLabels(const std::string& label) {
    // Works on the text the queue has as a file. The quotes are part of the search, so a longer
    // label that merely ends in this one is not counted.
    std::string text = dunmere::DNMInHouseAnalytics::queueFileText(
        dunmere::DNMInHouseAnalytics::GetInStance()->getQueueData());
    // Each record is quoted in the file: the label stands between escaped quotes.
    const std::string quoted = "\\\"" + label + "\\\"";
    int n = 0;
    for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) ++n;
    return n;
}

// Custom events sent with this first sub-event.
int customEvents(const std::string& subEvent1) {
    int n = 0;
    for (const auto& c : javaCalls("GoogleAnalyticsManager.LogEvent")) n += c.args.size() > 1 && c.args[1] == subEvent1;
    return n;
}

// The order ids stored as credited (the file as it is on disk).
platform::Dictionary* storedOrders(dunmere::DNMUserDefaults* d) {
    // Null when no order has been stored, which callers count as 0.
    return dynamic_cast<platform::Dictionary*>(d->getObject("creditedOrderIds"));
}

class StorePurchase : public vqtest::ListenedStoreFixture {};

} // namespace

// Every answer the store can give, each credited at most once and consumed
// only once credited.
TEST_F(StorePurchase, EachAnswerOfTheStoreIsCreditedAtMostOnce) {
    // One answer of the store and what must follow from it. A cancel message is recognised by its
    // exact text: cut short, in lower case or with one extra space at the end it counts as a
    // failure and shows the pop-up. Receipts that are rejected are reported with an empty product
    // id.
    struct Case {
        const char* name;
        const char* outcome;
        bool credited;
        const char* reported;  // the listener's callback, "" for none
        int failedPopUps;
    } cases[] = {
        {"success", "success", true, "completeTransaction 'coinpack1'", 0},
        {"the receipt twice", "twice", true, "completeTransaction 'coinpack1'", 0},
        {"a failure message", "fail:Item already owned", false, "failedTransaction 'coinpack1'", 1},
        {"the cancel text", "fail:User canceled. (response: -1005:User cancelled)", false,
         "canceledTransaction 'coinpack1'", 0},
        {"the cancel text cut short", "fail:User canceled.", false, "failedTransaction 'coinpack1'", 1},
        {"the cancel text in lower case", "fail:user canceled. (response: -1005:user cancelled)", false,
         "failedTransaction 'coinpack1'", 1},
        {"the cancel text with a trailing space", "fail:User canceled. (response: -1005:User cancelled) ", false,
         "failedTransaction 'coinpack1'", 1},
        {"the cancel native", "cancel", false, "canceledTransaction 'coinpack1'", 0},
        {"a receipt that is not JSON", "bad-receipt", false, "failedTransaction ''", 1},
        {"a signature of other text", "bad-signature", false, "failedTransaction ''", 1},
        {"a receipt of another product", "wrong-product", false, "failedTransaction ''", 1},
        {"a receipt with an empty order id", "empty-order", false, "failedTransaction ''", 1},
        {"no answer", "none", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture by hand for each case, because the framework's own SetUp and
        // TearDown run once around the whole test. Otherwise the stored order and the recorded
        // calls of one case would count in the next.
        TearDown();
        SetUp();
        const int before = managed()->getTotalCoins();
        const int popUps = vqr::PurchaseFailedPopUpScreen::createdCount();
        // Both output streams are captured around the purchase alone and joined below, so it does
        // not matter which of them the log uses.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        buy("coinpack1", c.outcome);
        const std::string log = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        // Without a credit there is no revenue call, and the loop does not run. With one, the full
        // order id must be missing from the log while "..." and its last four characters are
        // there; an id shorter than four would make substr throw.
        for (const auto& sale : javaCalls("GoogleAnalyticsManager.RevenueTracking")) {
            const std::string& orderId = sale.args.at(3);
            EXPECT_FALSE(orderId.empty());
            EXPECT_EQ(log.find(orderId), std::string::npos) << "only the order id's last four characters are logged";
            EXPECT_NE(log.find("..." + orderId.substr(orderId.size() - 4)), std::string::npos);
        }
        EXPECT_EQ(log.find("purchaseTime"), std::string::npos) << "no receipt in the log";
        EXPECT_EQ(managed()->getTotalCoins(), before + (c.credited ? screen_.creditCoins : 0));
        // A doubled receipt reaches completeTransaction twice but has no second effect:
        // PurchaseSucceeded, the credit and the revenue report come once.
        const bool twice = std::string(c.outcome) == "twice";
        EXPECT_EQ(screen_.count("PurchaseSucceeded"), c.credited ? 1 : 0) << "the second receipt is not handed on";
        if (*c.reported) {
            EXPECT_EQ(screen_.count(c.reported), twice ? 2 : 1) << ::testing::PrintToString(screen_.calls);
        }
        EXPECT_EQ(screen_.count("completeTransaction"), c.credited ? (twice ? 2 : 1) : 0);
        EXPECT_EQ(vqr::PurchaseFailedPopUpScreen::createdCount() - popUps, c.failedPopUps);
        // Consumed for its own product only once credited; never the "last reported" call.
        EXPECT_EQ(calls("DNMInAppBilling.ConsumePurchase"), 0);
        // Compared by presence and not by number, so a doubled receipt may consume twice. What
        // counts is that the calls name the product bought and that they come with a credit.
        auto consumed = javaCalls("DNMInAppBilling.ConsumePurchaseWithProductId");
        EXPECT_EQ(!consumed.empty(), c.credited);
        for (const auto& call : consumed) EXPECT_EQ(call.args.at(0), std::string(kPrefix) + "coinpack1");
        EXPECT_FALSE(owned(std::string(kPrefix) + "coinpack1"));
        // One sale, one revenue report, after the credit was written.
        EXPECT_EQ(calls("GoogleAnalyticsManager.RevenueTracking"), c.credited ? 1 : 0);
        platform::Dictionary* orders = storedOrders(defaults());
        EXPECT_EQ(orders ? static_cast<int>(orders->count()) : 0, c.credited ? 1 : 0);
        EXPECT_EQ(calls("DNMInAppBilling.MakePurchase"), 1);
    }
}

// With no network the purchase ends inside BuyProduct: the listener gets a null transaction at
// once and no frame is needed. The pop-up is counted after the frames that follow.
TEST_F(StorePurchase, WithoutANetworkNothingIsPostedOrSent) {
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "false");
    const int popUps = vqr::PurchaseFailedPopUpScreen::createdCount();
    dunmere::DNMIAPAdapter::BuyProduct("coinpack2");
    EXPECT_EQ(screen_.calls, std::vector<std::string>{"failedTransaction <null>"}) << "at once, before any frame";
    frames();
    EXPECT_EQ(calls("DNMInAppBilling.MakePurchase"), 0);
    EXPECT_EQ(vqr::PurchaseFailedPopUpScreen::createdCount() - popUps, 1);
    EXPECT_EQ(customEvents("coin_pack2"), 0) << "a null transaction logs no analytics";
}

// BuyProduct tells the listener at once and leaves the call into the store to the next frame.
// After that frame the pending product id is set, without the prefix, and a waiting screen marked
// as purchasing is up.
TEST_F(StorePurchase, TheStoreIsCalledOnlyAtTheFrameAfterTheTap) {
    setJavaAnswer("DNMInAppBilling.MakePurchase", "none");
    dunmere::DNMIAPAdapter::BuyProduct("coinpack4");
    EXPECT_EQ(screen_.calls, std::vector<std::string>{"ProductPurchasing"});
    EXPECT_EQ(calls("DNMInAppBilling.MakePurchase"), 0);
    vqtest::pumpOnce();
    auto made = javaCalls("DNMInAppBilling.MakePurchase");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].args.at(0), "com.ostrelune.coinpack4");
    EXPECT_EQ(GetPendingProductIdJNI(), "coinpack4");
    auto* waiting = ostrelune::OstreUserDataManager::getInstance()->getWaitingScreen();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->isPurchasing());
}

// Without the default listener the recording screen is told nothing either. The receipt is left
// alone: not credited, not consumed, still owned, which is what lets a later product request
// recover such a purchase.
TEST_F(StorePurchase, APurchaseReportedWithoutADefaultListenerStaysWithTheStore) {
    adapter()->setDefaultDelegate(nullptr);
    const int before = managed()->getTotalCoins();
    buy("coinpack1", "success");
    EXPECT_EQ(calls("DNMInAppBilling.MakePurchase"), 1) << "still sent";
    EXPECT_TRUE(screen_.calls.empty()) << ::testing::PrintToString(screen_.calls);
    EXPECT_EQ(managed()->getTotalCoins(), before);
    EXPECT_EQ(calls("DNMInAppBilling.ConsumePurchaseWithProductId"), 0);
    EXPECT_TRUE(owned("com.ostrelune.coinpack1"));
}

TEST_F(StorePurchase, TheScratchCardPackReArmsTheCardWithItsOrderInOneWrite) {
    vqtest::NotificationCounter bonus("CheckForBonusStatus"), card("OneTimeScratherLoad");
    // A reset time far ahead and an inactive card are written to disk first, so the different
    // values read back below must come from the purchase.
    defaults()->setDouble(1e12, "dailyBonusResetTime");
    defaults()->setBool(false, "ScratchScreenPurchasedActive");
    defaults()->synchronize();
    const int before = managed()->getTotalCoins();
    buy("scratcherspack_1", "success");
    EXPECT_EQ(screen_.count("PurchaseSucceeded"), 0) << "the card is not the screen's to credit";
    EXPECT_EQ(managed()->getTotalCoins(), before);
    EXPECT_EQ(bonus.count, 1);
    EXPECT_EQ(card.count, 1);
    // A second defaults object reads what is on disk; the shared one could also show changes not
    // yet written.
    dunmere::DNMUserDefaults* disk = new dunmere::DNMUserDefaults();
    EXPECT_EQ(disk->getDouble("dailyBonusResetTime"), 0);
    EXPECT_TRUE(disk->getBool("ScratchScreenPurchasedActive"));
    platform::Dictionary* orders = storedOrders(disk);
    EXPECT_EQ(orders ? orders->count() : 0u, 1u);
    disk->release();
    EXPECT_EQ(calls("DNMInAppBilling.ConsumePurchaseWithProductId"), 1);
    EXPECT_EQ(calls("GoogleAnalyticsManager.RevenueTracking"), 1);
}

// Such a pack needs a listener for its notification. Without one the receipt is neither recorded
// nor consumed and the product stays owned; with one it is recorded and consumed. The balance is
// unchanged in both cases.
TEST_F(StorePurchase, ADoubleOrNothingPackIsDeliveredOnlyToAWaitingOffer) {
    for (bool offerWaits : {false, true}) {
        SCOPED_TRACE(offerWaits ? "an offer waits" : "no offer waits");
        TearDown();
        SetUp();
        adapter()->setDelegate(nullptr);
        // Observing the notification is what makes an offer count as waiting. The counter is on
        // the heap because it exists in one case of the two, and it is released at the end of that
        // case so that it stops listening.
        auto* offer = offerWaits ? new vqtest::NotificationCounter("DonPackPurchaseSuccess") : nullptr;
        const int before = managed()->getTotalCoins();
        buy("donpack_05", "success");
        if (offer) {
            EXPECT_EQ(offer->count, 1);
        }
        EXPECT_EQ(managed()->getTotalCoins(), before) << "the offer, not the manager, delivers the pack";
        EXPECT_EQ(calls("DNMInAppBilling.ConsumePurchaseWithProductId"), offerWaits ? 1 : 0);
        EXPECT_EQ(owned("com.ostrelune.donpack_05"), !offerWaits);
        // An empty order id does not count as credited, whatever is stored.
        EXPECT_EQ(ostrelune::OstreUserDataManager::isOrderCredited(""), false);
        platform::Dictionary* orders = storedOrders(defaults());
        EXPECT_EQ(orders ? orders->count() : 0u, offerWaits ? 1u : 0u);
        if (offer) offer->release();
    }
}

// With no screen listening, the user-data manager credits the plain value and shows the
// coins-received pop-up for that same package.
TEST_F(StorePurchase, ACoinPackageWithNoScreenListeningIsCreditedHereWithoutItsBonus) {
    adapter()->setDelegate(nullptr);
    const int before = managed()->getTotalCoins();
    buy("coinpack3", "success");
    EXPECT_EQ(managed()->getTotalCoins(), before + packageValue("coinpack3"));
    auto* top = dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(screens()->getTopScreen());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getBonusCoins()->getId(), "coinpack3");
    EXPECT_EQ(calls("GoogleAnalyticsManager.RevenueTracking"), 1);
    auto ga = javaCalls("GoogleAnalyticsManager.LogGAEvent");
    ASSERT_FALSE(ga.empty());
    EXPECT_EQ(ga.back().args, (std::vector<std::string>{"economy", "source", "Item_purchase",
                                                         std::to_string(packageValue("coinpack3")) + ".0"}));
}

// The upper bounds belong to their range: 500 falls in 0_500 and 501 in the next. The range comes
// from the balance before the credit, so the coins just bought do not shift it.
TEST_F(StorePurchase, TheBalanceBeforeAPurchaseIsLoggedByItsRange) {
    struct Case {
        int total;
        const char* event;
        const char* key;
        // Whether the range also goes to the in-house queue: 10000 is queued and 10001 is not.
        bool inHouse;
    } cases[] = {
        {0, "0_500", "0_500_remain", true},
        {500, "0_500", "0_500_remain", true},
        {501, "501_5000", "501_5000_remain", false},
        {10000, "5001_10000", "5001_10000_remain", true},
        {10001, "10001_20000", "10001_20000_remain", false},
        {10000000, "1000001_10000000", "1000001_10000000_remain", true},
        {10000001, "10000000_or_greater", "10000000_or_greater_remain", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        TearDown();
        SetUp();
        managed()->setCoins(c.total);
        // The queue is compared with its count before the purchase, and the recorded calls are
        // cleared after setCoins(), so both counts cover the purchase alone.
        const int queued = inHouseLabels(c.key);
        clearJavaCalls();
        buy("coinpack1", "success");
        EXPECT_EQ(customEvents(c.event), 1);
        EXPECT_EQ(inHouseLabels(c.key) - queued, c.inHouse ? 1 : 0);
    }
}

TEST_F(StorePurchase, AFailureLogsItsPacksEvents) {
    managed()->setCoins(1234);
    const int queued = inHouseLabels("pack_2_purchase_fail");
    buy("coinpack2", "fail:Server error");
    EXPECT_EQ(customEvents("coin_pack2"), 1);
    EXPECT_EQ(inHouseLabels("pack_2_purchase_fail") - queued, 1);
}

TEST_F(StorePurchase, TwoFailuresInOneFrameShowOnePopUp) {
    const int popUps = vqr::PurchaseFailedPopUpScreen::createdCount();
    // Calls the default listener directly, twice and with no frame between, as two failures
    // arriving together would. The two frames that follow must bring a single pop-up.
    adapter()->getDefaultDelegate()->failedTransaction(nullptr);
    adapter()->getDefaultDelegate()->failedTransaction(nullptr);
    vqtest::pumpOnce();
    vqtest::pumpOnce();
    EXPECT_EQ(vqr::PurchaseFailedPopUpScreen::createdCount() - popUps, 1);
}

// What the store still owns at start-up is bought again, credited and consumed.
TEST_F(StorePurchase, OwnedProductsAreCreditedAtTheNextProductRequest) {
    adapter()->setDefaultDelegate(nullptr);  // the game is gone before the receipt arrives
    buy("coinpack2", "success");
    ASSERT_TRUE(owned("com.ostrelune.coinpack2"));
    adapter()->setDefaultDelegate(ostrelune::OstreUserDataManager::getInstance());
    // With no screen listening, the recovered purchase is the manager's to credit, at the plain
    // value.
    adapter()->setDelegate(nullptr);
    clearJavaCalls();
    const int before = managed()->getTotalCoins();
    ASSERT_EQ(vqr::PreLoadingScreen::getRunningInstance(), nullptr);
    const int made = vqr::PreLoadingScreen::createdCount();
    adapter()->requestProducts();
    auto query = javaCalls("DNMInAppBilling.QueryProductDetails");
    ASSERT_EQ(query.size(), 1u);
    std::vector<std::string> expected;
    for (const char* id : dunmere::DNMIAPAdapter::kProductIds) expected.push_back(kPrefix + std::string(id));
    EXPECT_EQ(query[0].args, expected);
    frames();
    std::vector<std::string> asked;
    for (const auto& c : javaCalls("DNMInAppBilling.IsItemPurchased")) asked.push_back(c.args.at(0));
    // The play-again packs, left out of the query, are asked for too.
    for (const char* pack : {"donpack_01", "donpack_02", "donpack_03", "donpack_04", "donpack_05", "donpack_06",
                             "donpack_07", "donpack_08", "donpack_09", "donpack_10", "donpack_11", "donpack_12"})
        expected.push_back(kPrefix + std::string(pack));
    EXPECT_EQ(asked, expected);
    // An owned product is bought again to get its receipt anew. Exactly one such request goes out,
    // for the one product that was owned.
    auto rebought = javaCalls("DNMInAppBilling.MakePurchase");
    ASSERT_EQ(rebought.size(), 1u);
    EXPECT_EQ(rebought[0].args.at(0), "com.ostrelune.coinpack2");
    EXPECT_EQ(calls("DNMInAppBilling.GetPurchasedItems"), 1);
    EXPECT_EQ(managed()->getTotalCoins(), before + packageValue("coinpack2"));
    EXPECT_FALSE(owned("com.ostrelune.coinpack2"));
    EXPECT_EQ(vqr::PreLoadingScreen::createdCount(), made) << "no start-up screen is made for the report";
    // Every product carries its id now.
    platform::Dictionary* products = adapter()->getProductList();
    ASSERT_NE(products, nullptr);
    EXPECT_EQ(products->count(), 11u);
    // And the product can be bought again.
    adapter()->setDelegate(&screen_);
    buy("coinpack2", "success");
    // Two credits by two rules: the manager's plain value for the recovered purchase, then the
    // listening screen's creditCoins for the new one.
    EXPECT_EQ(managed()->getTotalCoins(), before + packageValue("coinpack2") + screen_.creditCoins);
}

// With no start-up screen running, a product request must not create one; its result is still
// counted and reported to the listener.
TEST_F(StorePurchase, ProductRequestsReachOnlyARunningStartUpScreen) {
    ASSERT_EQ(vqr::PreLoadingScreen::getRunningInstance(), nullptr);
    const int made = vqr::PreLoadingScreen::createdCount();
    vqr::PreLoadingScreen::resetCounts();
    adapter()->requestProducts();
    frames();
    EXPECT_EQ(vqr::PreLoadingScreen::createdCount(), made);
    EXPECT_EQ(screen_.count("ProductRequestCompleted"), 1);
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "false");
    adapter()->requestProducts();
    // Still 1 from the request before: going offline adds to the failures and not to the
    // completions.
    EXPECT_EQ(vqr::PreLoadingScreen::completedCount(), 1);
    EXPECT_EQ(vqr::PreLoadingScreen::failedCount(), 1) << "reported at once, before any frame";
    EXPECT_EQ(vqr::PreLoadingScreen::createdCount(), made);
    EXPECT_EQ(screen_.count("ProductRequestFaild"), 1);
    // A load failure of the store counts as a completed request.
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    setJavaAnswer("DNMInAppBilling.QueryProductDetails", "fail");
    screen_.calls.clear();
    adapter()->requestProducts();
    frames();
    EXPECT_EQ(screen_.count("ProductRequestCompleted"), 1);
    EXPECT_FALSE(adapter()->getLoadingProduct());
}

// Offline: the receipt is credited and kept; once the server is back one
// "User.addCoinAndXp" carries the package.
TEST_F(StorePurchase, OfflineTheCreditIsKeptAndOneSyncCarriesItLater) {
    adapter()->setDelegate(nullptr);
    vqr::GlobalsUtils::getInstance();  // its first use points the client at the setting's address
    // The inner block closes the server again and keeps its address, which gives the client a URL
    // where nothing answers.
    std::string stopped;
    {
        vqtest::HttpTestServer gone;
        stopped = gone.url("/rpc/");
    }
    dunmere::JSONRPCClient::SetURL(stopped);
    managed()->setUniqueGameID("game-0042");
    managed()->setCanSyncData(true);
    setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
    // The order matters: the request must leave while the network is up, since BuyProduct would
    // otherwise fail at once. The answer then arrives offline.
    dunmere::DNMIAPAdapter::BuyProduct("coinpack1");
    vqtest::pumpOnce();  // the store is asked; then the network goes
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "false");
    frames();
    const int value = packageValue("coinpack1");
    // The balance starts at 0 here, so the total equals the package's value.
    EXPECT_EQ(managed()->getTotalCoins(), value);
    dunmere::DNMUserDefaults disk;
    EXPECT_EQ(disk.getInt("totalCoins"), value);
    EXPECT_EQ(disk.getInt("syncedFrom"), 1) << "the balance is ahead of the server";
    EXPECT_FALSE(owned("com.ostrelune.coinpack1"));
    settle();

    vqtest::HttpTestServer back;
    back.onRpc("User.addCoinAndXp",
               vqtest::HttpReply::json(R"({"jsonrpc":"2.0","id":1,"result":{"coins":)" + std::to_string(value) +
                                       R"(,"xp":0}})"));
    dunmere::JSONRPCClient::SetURL(back.url("/rpc/"));
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    ostrelune::OstreUserDataManager::AddCoinsAndXpToServer();
    // Waits for the first call and then settles, so that a second one would have time to arrive
    // before the exact count is checked.
    ASSERT_TRUE(vqtest::pumpUntil([&] { return back.rpcCount("User.addCoinAndXp") >= 1; }));
    settle();
    auto sent = back.requests();
    ASSERT_EQ(back.rpcCount("User.addCoinAndXp"), 1u);
    // The amount travels as a quoted string in the request, hence the quotes in the search.
    EXPECT_NE(sent.at(0).body.find("\"" + std::to_string(value) + "\""), std::string::npos) << sent.at(0).body;
    EXPECT_EQ(managed()->getSyncedCoins(), value);
    managed()->setCanSyncData(false);
}

// The manager holds a single waiting screen. A purchase started while the product request's screen
// is up switches that screen to purchasing instead of adding another, and with the hide flag set
// neither of the two brings one up.
TEST_F(StorePurchase, OneWaitingScreenAtATimeAndNoneWhileStartUpHidesIt) {
    setJavaAnswer("DNMInAppBilling.MakePurchase", "none");
    setJavaAnswer("DNMInAppBilling.QueryProductDetails", "none");  // the request's screen stays
    auto* udm = ostrelune::OstreUserDataManager::getInstance();
    const int made = vqr::WaitingScreen::createdCount();
    adapter()->requestProducts();  // the store answers on its thread; its report waits for a frame
    vqtest::pumpOnce();
    ASSERT_NE(udm->getWaitingScreen(), nullptr);
    EXPECT_FALSE(udm->getWaitingScreen()->isPurchasing());
    dunmere::DNMIAPAdapter::BuyProduct("coinpack5");
    EXPECT_TRUE(udm->getWaitingScreen()->isPurchasing()) << "switched at once";
    frames();
    EXPECT_EQ(vqr::WaitingScreen::createdCount() - made, 1) << "the purchase's notification found one shown";
    // Removed by hand because neither request gets an answer that would take it away.
    udm->removeWaitingScreen();
    EXPECT_EQ(udm->getWaitingScreen(), nullptr);
    udm->setHideWaitingScreen(true);
    adapter()->requestProducts();
    dunmere::DNMIAPAdapter::BuyProduct("coinpack5");
    frames();
    EXPECT_EQ(udm->getWaitingScreen(), nullptr);
    EXPECT_EQ(vqr::WaitingScreen::createdCount() - made, 1);
    // The flag sits in the shared manager and would hide waiting screens in later tests.
    udm->setHideWaitingScreen(false);
}
