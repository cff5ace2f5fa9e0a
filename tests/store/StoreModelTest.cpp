/*
 * Checks the store's model objects and its receipt verifier: how string fields are owned, how
 * product and order ids are shortened, which receipts yield an order id, and what happens when the
 * process exits during a check. The receipt tests sign a JSON receipt with a private key and pass
 * verifiedOrderId the matching public key as text; an order id back means accepted, an empty
 * string refused. The last test runs the one before it as a child process, and an environment
 * variable tells that child to run instead of skip.
 */
#include "DNMEngine/core/DNMString.h"
#include "store/DNMIAPAdapterJNI.h"
#include "store/DNMPaymentTransaction.h"
#include "store/DNMProduct.h"
#include "store/DNMReceiptVerifier.h"

#include <openssl/rsa.h>

#include "StoreKeys.h"

#include "ChildTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

using vqtest::Key;
using vqtest::publicKeyOf;
using vqtest::sign;
using vqtest::storeKey;

// Makes a new RSA pair on each call, so its signatures are well formed and fail only because the
// key is not the store's.
Key otherKey() { return Key(EVP_RSA_gen(2048), EVP_PKEY_free); }

const char* const kStore = "com.ostrelune.coinpack1";
const char* const kGoodReceipt = R"({"orderId":"GPA.0001-2345","productId":"com.ostrelune.coinpack1"})";

} // namespace

TEST(StoreModel, StringFieldsRetainReleaseAndClear) {
    auto* product = new dunmere::DNMProduct();
    auto* transaction = new dunmere::DNMPaymentTransaction();
    EXPECT_EQ(product->getProductIdentifier(), nullptr);
    EXPECT_EQ(product->getLocalizedTitle(), nullptr);
    EXPECT_EQ(product->getPrice(), 0);
    EXPECT_EQ(transaction->getTransactionIdentifier(), nullptr);
    EXPECT_EQ(transaction->getQuantity(), 0);
    EXPECT_EQ(transaction->gettransactionState(), 0);
    // A new string starts with one reference, the test's own; the two setters below add one each,
    // which makes 3.
    auto* a = new dunmere::DNMString("coinpack1");
    auto* b = new dunmere::DNMString("coinpack10");
    product->setProductIdentifier(a);
    transaction->setProductIdentifier(a);
    EXPECT_EQ(a->retainCount(), 3u);
    product->setProductIdentifier(a);
    EXPECT_EQ(a->retainCount(), 3u) << "the value already held changes nothing";
    product->setProductIdentifier(b);
    EXPECT_EQ(a->retainCount(), 2u);
    EXPECT_EQ(b->retainCount(), 2u);
    // Null clears the field and drops its reference, taking the count from 2 to 1; productId()
    // then answers an empty string where the getter answers null.
    transaction->setProductIdentifier(nullptr);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(transaction->getProductIdentifier(), nullptr);
    EXPECT_EQ(transaction->productId(), "");
    product->release();
    EXPECT_EQ(b->retainCount(), 1u) << "a product releases its strings when it goes";
    transaction->release();
    a->release();
    b->release();
}

// The short id is what follows the last dot: "a.b.c.scratcherspack_1" gives "scratcherspack_1", an
// id without a dot comes back whole, and one ending in a dot gives an empty string.
TEST(StoreModel, StoreIdsAndShortIds) {
    struct Case {
        const char* storeId;
        const char* shortId;
    } cases[] = {
        {"com.ostrelune.coinpack1", "coinpack1"},
        {"com.ostrelune.donpack_12", "donpack_12"},
        {"coinpack1", "coinpack1"},
        {"com.ostrelune.", ""},
        {"", ""},
        {"a.b.c.scratcherspack_1", "scratcherspack_1"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetShortProductIdJNI(c.storeId), c.shortId) << c.storeId;
    EXPECT_EQ(GetPackageNameJNI("coinpack1"), "com.ostrelune.coinpack1");
}

TEST(StoreModel, LogsShowAnOrderIdsLastFourCharactersOnly) {
    EXPECT_EQ(dunmere::DNMPaymentTransaction::logId("GPA.1234-5678-9012"), "...9012");
    // Four characters or fewer come back as they are, without the leading dots.
    EXPECT_EQ(dunmere::DNMPaymentTransaction::logId("abcd"), "abcd");
    EXPECT_EQ(dunmere::DNMPaymentTransaction::logId(""), "");
}

TEST(ReceiptCheck, OnlyASignedReceiptOfTheReportedProductWithAnOrderIdPasses) {
    Key key = storeKey();
    ASSERT_TRUE(key);
    Key other = otherKey();
    const std::string publicKey = publicKeyOf(key.get());
    const std::string store = kStore, good = kGoodReceipt;
    // The product must match exactly in both directions, so coinpack1 and coinpack10 are tried
    // each way round. The order id must be a JSON string: "1234" in quotes passes, the bare number
    // 1234 does not.
    struct Case {
        const char* name;
        std::string receipt;
        std::string signature;  // empty: signed with the store's key
        std::string storeId;
        const char* orderId;    // "" when refused
    } cases[] = {
        {"a good receipt", good, "", store, "GPA.0001-2345"},
        {"signed by another key", good, sign(other.get(), good), store, ""},
        {"signature of other text", good, sign(key.get(), good + " "), store, ""},
        {"no signature", good, "=", store, ""},
        {"signature not base64", good, "!!!!", store, ""},
        {"another product reported", good, "", "com.ostrelune.coinpack10", ""},
        {"a product sharing the prefix", R"({"orderId":"GPA.9","productId":"com.ostrelune.coinpack10"})", "", store,
         ""},
        {"no order id", R"({"productId":"com.ostrelune.coinpack1"})", "", store, ""},
        {"an empty order id", R"({"orderId":"","productId":"com.ostrelune.coinpack1"})", "", store, ""},
        {"an order id that is a number", R"({"orderId":1234,"productId":"com.ostrelune.coinpack1"})", "", store, ""},
        {"an order id that looks like a number", R"({"orderId":"1234","productId":"com.ostrelune.coinpack1"})", "",
         store, "1234"},
        {"an empty object", "{}", "", store, ""},
        {"an array", R"(["GPA.1"])", "", store, ""},
        {"not JSON", R"({"orderId":)", "", store, ""},
    };
    for (Case& c : cases) {
        // Signing here gives the malformed receipts a valid signature, so they can be refused for
        // their content alone. As empty means "sign it", the row without a signature has to use
        // "=".
        if (c.signature.empty()) c.signature = sign(key.get(), c.receipt);
        std::string why;
        EXPECT_EQ(dunmere::DNMReceiptVerifier::verifiedOrderId(c.storeId, c.receipt, c.signature, publicKey, &why),
                  c.orderId)
            << c.name;
        // The reason is filled in exactly when the receipt is refused.
        EXPECT_EQ(why.empty(), *c.orderId != 0) << c.name << ": " << why;
        EXPECT_EQ(why.find("GPA"), std::string::npos) << "the reason tells nothing of the receipt";
    }
    EXPECT_EQ(dunmere::DNMReceiptVerifier::verifiedOrderId(store, good, sign(key.get(), good), "", nullptr), "")
        << "without a key nothing passes";
}

// Receipts are signed with RSA only: a key of another kind passes nothing,
// neither its own signatures nor malformed ones, which its check answers
// with an error rather than a mismatch.
TEST(ReceiptCheck, AKeyThatIsNotRsaPassesNothing) {
    Key rsa = storeKey();
    ASSERT_TRUE(rsa);
    Key ec(EVP_EC_gen("P-256"), EVP_PKEY_free);
    ASSERT_TRUE(ec);
    const std::string ecKey = publicKeyOf(ec.get());
    const std::string store = kStore, good = kGoodReceipt;
    // The first row matters most: that signature really belongs to the key, so only the kind of
    // key can refuse it.
    struct Case {
        const char* name;
        std::string signature;
    } cases[] = {
        {"the key's own signature", sign(ec.get(), good)},
        {"a malformed signature", "AAAAAAAAAAA="},
        {"a signature of one zero byte", "AA=="},
        {"the store's RSA signature", sign(rsa.get(), good)},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(dunmere::DNMReceiptVerifier::verifiedOrderId(store, good, c.signature, ecKey, &why), "") << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
        // Asking signatureMatches directly shows that the signature step refuses, not the later
        // look at the receipt's fields.
        EXPECT_FALSE(dunmere::DNMReceiptVerifier::signatureMatches(good, c.signature, ecKey)) << c.name;
    }
    // The same receipt passes with the store's own key.
    EXPECT_EQ(dunmere::DNMReceiptVerifier::verifiedOrderId(store, good, sign(rsa.get(), good), publicKeyOf(rsa.get()),
                                                           nullptr),
              "GPA.0001-2345");
}

// ---- A receipt checked on a billing thread while the process exits: the
// check finishes or is cut off with the process, never crashes it.

namespace {
const char* const kExitChildEnv = "VQ_RECEIPT_EXIT_CHILD";
}

TEST(ReceiptCheckChild, ChecksOnThreadsWhileTheProcessExits) {
    // Without this skip, an ordinary run of all tests would end at the std::exit below.
    if (!std::getenv(kExitChildEnv)) GTEST_SKIP() << "runs only as the exit test's child";
    Key key = storeKey();
    const std::string publicKey = publicKeyOf(key.get());
    const std::string receipt = R"({"orderId":"GPA.0001-2345","productId":"com.ostrelune.coinpack1"})";
    const std::string signature = sign(key.get(), receipt);
    std::atomic<int> checked{0};
    // The threads loop until the process dies, so they are detached, not joined. They use this
    // function's locals by reference, which stay alive because std::exit does not unwind the
    // stack.
    for (int i = 0; i < 4; ++i)
        std::thread([&] {
            for (;;) {
                // The receipt is good, so an empty answer is a wrong one; aborting keeps the child
                // from ending with status 0.
                if (dunmere::DNMReceiptVerifier::verifiedOrderId("com.ostrelune.coinpack1", receipt, signature,
                                                                 publicKey, nullptr)
                        .empty())
                    std::abort();
                checked.fetch_add(1);
            }
        }).detach();
    while (checked.load() < 8) std::this_thread::yield();
    // std::exit runs exit handlers and static destructors while the four threads are still
    // checking, which is the overlap under test.
    std::exit(0);
}

TEST(ReceiptCheck, AProcessExitingWhileReceiptsAreCheckedEndsCleanly) {
    // Where the exit cuts into a check depends on timing, so one clean run would show little.
    for (int run = 0; run < 10; ++run) {
        vqtest::ChildTest child("ReceiptCheckChild.ChecksOnThreadsWhileTheProcessExits", {{kExitChildEnv, "1"}});
        EXPECT_EQ(child.wait(), 0) << "run " << run;
    }
}
