// The guards of the store's crediting, called as the store screens call
// them: the once-per-order and empty-order checks of creditPurchase, the
// second billing class's receipt native with its own order id, and a coin
// store purchase that comes back with no screen waiting for it.
#include "StoreTestSupport.h"

#include "data/CoinPackageVO.h"
#include "store/BuyWinterCoinsPopUpScreen.h"
#include "store/DNMPaymentTransaction.h"
#include "store/PendingPurchase.h"

#include "platform/Array.h"

#include "StoreKeys.h"

#include <vector>

using vqtest::javaCalls;
using vqtest::setJavaAnswer;

namespace {

constexpr const char* kPrefix = "com.ostrelune.";

ostrelune::CoinPackageVO* package(const std::string& id) {
    platform::Array* packages = ostrelune::OstreGameData::getInstance()->getCoinPackages();
    for (std::size_t i = 0; packages && i < packages->count(); ++i) {
        auto* p = dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectAtIndex(i));
        if (p && p->getId() == id) return p;
    }
    ADD_FAILURE() << "no package " << id;
    return nullptr;
}

dunmere::DNMPaymentTransaction* transaction(const std::string& productId, const std::string& orderId) {
    auto* t = new dunmere::DNMPaymentTransaction();
    t->autorelease();
    for (auto [setter, text] : {std::pair{&dunmere::DNMPaymentTransaction::setProductIdentifier, productId},
                                std::pair{&dunmere::DNMPaymentTransaction::setTransactionIdentifier, orderId}}) {
        auto* s = new dunmere::DNMString(text);
        (t->*setter)(s);
        s->release();
    }
    return t;
}

// The order ids the user-defaults file holds as credited.
std::size_t ordersOnDisk() {
    dunmere::DNMUserDefaults fresh(vqtest::documentsDir());
    auto* orders = dynamic_cast<platform::Dictionary*>(fresh.getObject("creditedOrderIds"));
    return orders ? orders->count() : 0;
}

int coinsOnDisk() {
    dunmere::DNMUserDefaults fresh(vqtest::documentsDir());
    return fresh.getInt("totalCoins");
}

// ---- Receipts signed with the build's store key, as the store signs them.

using vqtest::Key;
using vqtest::sign;
using vqtest::storeKey;

std::string receiptText(const std::string& orderId, const std::string& storeId) {
    return R"({"orderId":")" + orderId + R"(","productId":")" + storeId + R"(","purchaseTime":1,"purchaseState":0})";
}

// The second billing class's receipt native, called through Java as its store calls it.
void secondStoreReceipt(const std::string& storeId, const std::string& receipt, const std::string& signature,
                        const std::string& orderId) {
    JNIEnv* env = platform::Jni::env();
    jclass cls = env->FindClass("com/dunmere/dnmjavalib/AmazonInAppBilling");
    ASSERT_NE(cls, nullptr);
    jmethodID native = env->GetStaticMethodID(
        cls, "nativeProductReceiptAdapterCallBack",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_NE(native, nullptr);
    std::vector<jstring> args;
    for (const std::string* s : {&storeId, &receipt, &signature, &orderId}) args.push_back(platform::Jni::newString(env, *s));
    env->CallStaticVoidMethod(cls, native, args[0], args[1], args[2], args[3]);
    EXPECT_FALSE(platform::Jni::clearException(env));
    for (jstring s : args) env->DeleteLocalRef(s);
    env->DeleteLocalRef(cls);
}

class StoreCredit : public vqtest::ListenedStoreFixture {
protected:
    static ostrelune::OstreUserDataManager* manager() { return ostrelune::OstreUserDataManager::getInstance(); }
};

} // namespace

TEST_F(StoreCredit, AnOrderIsCreditedOnceAndAnEmptyOrderNever) {
    managed()->setTotalCoins(700);
    struct Step {
        const char* name;
        const char* orderId;
        int coins;
        bool credited;
        int total;  // the balance after the step
        std::size_t orders;
    } steps[] = {
        {"a first order", "GPA.3141-5926", 5000, true, 5700, 1},
        {"the same order again", "GPA.3141-5926", 5000, false, 5700, 1},
        {"the same order with other coins", "GPA.3141-5926", 99, false, 5700, 1},
        {"an empty order id", "", 5000, false, 5700, 1},
        {"a second order", "GPA.2718-2818", 1, true, 5701, 2},
        {"an order id of one space", " ", 20, true, 5721, 3},
        {"the first order once more", "GPA.3141-5926", 5000, false, 5721, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(manager()->creditPurchase(transaction("coinpack2", s.orderId), s.coins), s.credited);
        EXPECT_EQ(managed()->getTotalCoins(), s.total);
        EXPECT_EQ(coinsOnDisk(), s.total);
        EXPECT_EQ(ordersOnDisk(), s.orders);
        EXPECT_EQ(ostrelune::OstreUserDataManager::isOrderCredited(s.orderId), *s.orderId != 0);
    }
    EXPECT_FALSE(manager()->creditPurchase(nullptr, 5000));
    EXPECT_EQ(managed()->getTotalCoins(), 5721);
}

// The second store names the order id beside its receipt: only a signed
// receipt of the reported product whose order id is the one named passes.
TEST_F(StoreCredit, TheSecondStoresReceiptPassesOnlyWithItsOwnOrderId) {
    Key key = storeKey();
    ASSERT_TRUE(key);
    const std::string store = std::string(kPrefix) + "coinpack1";
    const std::string good = receiptText("GPA.1111-2222", store);
    struct Case {
        const char* name;
        std::string receipt;
        std::string signature;  // empty: signed with the store's key
        std::string orderId;
        bool credited;
    } cases[] = {
        {"a good receipt", good, "", "GPA.1111-2222", true},
        {"a signature of other text", good, sign(key.get(), good + " "), "GPA.1111-2222", false},
        {"no signature", good, "=", "GPA.1111-2222", false},
        {"a receipt of another product", receiptText("GPA.1111-2222", std::string(kPrefix) + "coinpack5"), "",
         "GPA.1111-2222", false},
        {"another order id", good, "", "GPA.1111-2223", false},
        {"the order id with a space", good, "", "GPA.1111-2222 ", false},
        {"an empty order id", good, "", "", false},
        {"an empty order id in the receipt too", receiptText("", store), "", "", false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.signature.empty()) c.signature = sign(key.get(), c.receipt);
        const int before = managed()->getTotalCoins();
        secondStoreReceipt(store, c.receipt, c.signature, c.orderId);
        frames();
        EXPECT_EQ(managed()->getTotalCoins(), before + (c.credited ? screen_.creditCoins : 0));
        EXPECT_EQ(screen_.count("PurchaseSucceeded"), c.credited ? 1 : 0) << ::testing::PrintToString(screen_.calls);
        EXPECT_EQ(screen_.count("failedTransaction"), c.credited ? 0 : 1);
        auto consumed = javaCalls("DNMInAppBilling.ConsumePurchaseWithProductId");
        EXPECT_EQ(consumed.size(), c.credited ? 1u : 0u);
        for (const auto& call : consumed) EXPECT_EQ(call.args.at(0), store);
        EXPECT_EQ(ordersOnDisk(), c.credited ? 1u : 0u);
        EXPECT_EQ(ostrelune::OstreUserDataManager::isOrderCredited("GPA.1111-2222"), c.credited);
    }
}

// A coin store purchase whose receipt finds the game gone is credited at the
// next start as the store would have credited it: its value and its bonus.
TEST_F(StoreCredit, ACoinStorePurchaseBackAfterARestartKeepsItsBonus) {
    ostrelune::CoinPackageVO* bought = package("coinpack3");
    ASSERT_NE(bought, nullptr);
    ASSERT_GT(bought->getBonusValue(), 0);
    const int worth = vqr::BuyWinterCoinsPopUpScreen::CoinsWithBonus(bought->getValue(), bought->getBonusValue());
    managed()->setTotalCoins(1000);
    auto* store = new vqr::BuyWinterCoinsPopUpScreen();
    screens()->AddScreen(store);
    frames();
    adapter()->setDefaultDelegate(nullptr);  // the game is gone before the receipt arrives
    setJavaAnswer("DNMInAppBilling.MakePurchase", "success");
    store->RequestProduct("coinpack3");
    frames();
    ASSERT_TRUE(owned(std::string(kPrefix) + "coinpack3"));
    ASSERT_EQ(managed()->getTotalCoins(), 1000);

    // The next start: no screen, the store asked what it still holds.
    screens()->RemoveAllScreens();
    adapter()->setDelegate(nullptr);
    adapter()->setDefaultDelegate(manager());
    frames();
    adapter()->requestProducts();
    frames();
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + worth);
    EXPECT_EQ(coinsOnDisk(), 1000 + worth);
    EXPECT_EQ(ordersOnDisk(), 1u);
    EXPECT_FALSE(owned(std::string(kPrefix) + "coinpack3"));
    int left = 0;
    EXPECT_FALSE(dunmere::PendingPurchase::find("coinpack3", left)) << "the worth leaves with the credit";

    // Bought again and answered twice: one more credit, of the same worth.
    adapter()->setDefaultDelegate(nullptr);
    setJavaAnswer("DNMInAppBilling.MakePurchase", "twice");
    store = new vqr::BuyWinterCoinsPopUpScreen();
    screens()->AddScreen(store);
    frames();
    store->RequestProduct("coinpack3");
    frames();
    screens()->RemoveAllScreens();
    adapter()->setDelegate(nullptr);
    adapter()->setDefaultDelegate(manager());
    adapter()->requestProducts();
    frames();
    EXPECT_EQ(managed()->getTotalCoins(), 1000 + 2 * worth);
    EXPECT_EQ(ordersOnDisk(), 2u);
}
