/*
 * Carries calls from the game to static Java methods, and the answers of two billing classes back
 * as notifications. The answers can arrive on another thread, so the natives do not call the
 * adapter but post to its notification names. The pending product id is the one state both
 * directions share: starting a purchase sets it, a failure or cancellation reads it because those
 * answers name no product, and a receipt clears it. Both billing classes use the same helpers and
 * differ in their cancel text, in logging and in whether an order id comes with the receipt.
 */
#include "store/DNMIAPAdapterJNI.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "store/DNMIAPAdapter.h"
#include "store/DNMPaymentTransaction.h"
#include "store/DNMReceiptVerifier.h"

#include "platform/Array.h"
#include "platform/JniStaticCall.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <mutex>

namespace {

// The outgoing calls all go to this class, whichever of the two billing classes reports the
// results.
const char* const kBilling = "com/dunmere/dnmjavalib/DNMInAppBilling";
// Compared with the whole message: a text that differs in one character counts as a failure, not a
// cancellation.
const char* const kBillingCancel = "User canceled. (response: -1005:User cancelled)";
const char* const kAmazonCancel = "Purchase failed or cancelled";
using platform::JniStaticCall;

// Guards pendingProductId, a string that one thread may assign while another copies it.
std::mutex pendingLock;
// Empty before the first purchase and again after each receipt.
std::string pendingProductId;

void setPending(const std::string& id) {
    std::lock_guard<std::mutex> lock(pendingLock);
    pendingProductId = id;
}

dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }

// Posts the transaction and gives up the native's reference; the queue keeps it until delivered.
void post(const char* name, dunmere::DNMPaymentTransaction* transaction) {
    center()->postNotification(name, transaction);
    transaction->release();
}

// The setter retains the string, so releasing the local reference leaves the transaction as its
// holder. Passing the setter as a member pointer lets one helper fill any of the text fields.
void setText(dunmere::DNMPaymentTransaction* t, void (dunmere::DNMPaymentTransaction::*setter)(dunmere::DNMString*),
             const std::string& text) {
    auto* s = new dunmere::DNMString(text);
    (t->*setter)(s);
    s->release();
}

// The caller owns the result and hands it to post, which releases it. It carries a product id but
// no order id, receipt or signature.
dunmere::DNMPaymentTransaction* pendingTransaction() {
    auto* t = new dunmere::DNMPaymentTransaction();
    setText(t, &dunmere::DNMPaymentTransaction::setProductIdentifier, GetPendingProductIdJNI());
    return t;
}

void productsLoaded(bool firstClass) {
    // The flag is not released by hand; the pool takes care of it when the function ends, by which
    // time the queue has its own hold on it.
    platform::ScopedAutoreleasePool pool;
    auto* flag = dunmere::DNMString::createWithBool(firstClass);
    center()->postNotification(dunmere::DNMIAPAdapter::kProductsLoaded, flag);
}

void purchaseFailed(JNIEnv* env, jstring message, const char* cancelText, bool trace) {
    std::string text = platform::Jni::toStdString(env, message);
    if (trace) platform::logTag("DNM", "[DNM] DNMIAPAdapter ProductId %s", GetPendingProductIdJNI().c_str());
    // With kAmazonCancel as the cancel text, "Purchase failed or cancelled" posts ProductCanceled,
    // while "Purchase failed" posts ProductPurchaseFailed. The pending id is left set in both
    // cases.
    post(text == cancelText ? "ProductCanceled" : "ProductPurchaseFailed", pendingTransaction());
}

void purchaseCancelled() { post("ProductCanceled", pendingTransaction()); }

// A receipt passes to the game only once its signature, product and order id check out.
void receipt(const std::string& storeId, const std::string& text, const std::string& signature,
             const std::string* orderIdGiven) {
    // Cleared for accepted and rejected receipts alike; from here on the product comes from the
    // reported store id, not from the pending one.
    setPending("");
    auto* t = new dunmere::DNMPaymentTransaction();
    std::string why;
    std::string orderId = dunmere::DNMReceiptVerifier::verifiedOrderId(
        storeId, text, signature, platform::Settings::getString("storePublicKey"), &why);
    // A null orderIdGiven means that the billing class reports no separate order id, and the
    // comparison is skipped. On a mismatch the emptied id leads into the same rejection as a
    // failed verification.
    if (!orderId.empty() && orderIdGiven && *orderIdGiven != orderId) {
        orderId.clear();
        why = "the order id reported is not the receipt's";
    }
    if (orderId.empty()) {
        platform::logTag("DNM", "parsing Signature failed: %s", why.c_str());
        // A rejected receipt is posted with no field filled, so the listener gets a transaction
        // whose product id and order id are both "".
        post("ProductPurchaseFailed", t);
        return;
    }
    // The verifier has already matched storeId with the receipt's own product. Its short form,
    // "coinpack1" for "com.ostrelune.coinpack1", is what the adapter later passes on for
    // consumption.
    setText(t, &dunmere::DNMPaymentTransaction::setProductIdentifier, GetShortProductIdJNI(storeId));
    setText(t, &dunmere::DNMPaymentTransaction::setTransactionIdentifier, orderId);
    setText(t, &dunmere::DNMPaymentTransaction::setTransactionReceipt, text);
    setText(t, &dunmere::DNMPaymentTransaction::setSignatureAndroid, signature);
    post("ProductPurchased", t);
}

} // namespace

extern "C" {

// With the default prefix "coinpack1" becomes "com.ostrelune.coinpack1". GetShortProductIdJNI
// undoes this only while the prefix ends in "." and the short id contains none.
std::string GetPackageNameJNI(const std::string& productId) {
    return platform::Settings::getString("storeProductPrefix", "com.ostrelune.") + productId;
}

std::string GetShortProductIdJNI(const std::string& storeId) {
    std::size_t dot = storeId.rfind('.');
    return dot == std::string::npos ? storeId : storeId.substr(dot + 1);
}

// Returns a copy made under the lock, so the caller's text stays valid when another purchase
// replaces the pending id.
std::string GetPendingProductIdJNI() {
    std::lock_guard<std::mutex> lock(pendingLock);
    return pendingProductId;
}

void QueryProductDetailsJNI(platform::Array* productIds) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kBilling, "QueryProductDetails", "([Ljava/lang/String;)V")) return;
    JNIEnv* env = info.env;
    // A null array is sent as an empty query rather than skipped.
    const jsize n = productIds ? static_cast<jsize>(productIds->count()) : 0;
    // The frame grows with the query: eleven ids ask for 19 local references.
    platform::JniLocalFrame frame(env, n + 8);
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray ids = env->NewObjectArray(n, stringClass, nullptr);
    if (!ids) {
        // A failed allocation leaves a Java exception pending, which must be cleared before
        // further JNI calls are made.
        platform::Jni::clearException(env);
        return;
    }
    for (jsize i = 0; i < n; ++i) {
        auto* id = dynamic_cast<platform::String*>(productIds->objectAtIndex(static_cast<std::size_t>(i)));
        // An element that is not a string is sent as the bare prefix, so the ids after it keep
        // their positions.
        jstring storeId = platform::Jni::newString(env, GetPackageNameJNI(id ? id->getString() : std::string()));
        env->SetObjectArrayElement(ids, i, storeId);
        // The array holds the string by now; dropping the local reference on each pass keeps their
        // number from growing with n.
        env->DeleteLocalRef(storeId);
    }
    env->CallStaticVoidMethod(info.classID, info.methodID, ids);
    platform::Jni::clearException(env);
}

void MakePurchaseJNI(const std::string& productId) {
    platform::JniMethodInfo info;
    if (!platform::Jni::getStaticMethodInfo(info, kBilling, "MakePurchase", "(Ljava/lang/String;)V")) return;
    // Set before the Java call, because the store's thread may report a failure before that call
    // returns and would otherwise pick up the previous product.
    setPending(productId);
    JNIEnv* env = info.env;
    platform::JniLocalFrame frame(env);
    env->CallStaticVoidMethod(info.classID, info.methodID, platform::Jni::newString(env, GetPackageNameJNI(productId)));
    platform::Jni::clearException(env);
}

// Names no product, unlike ConsumePurchaseWithProductIdJNI, which the adapter uses to consume
// exactly the credited one.
void ConsumePurchaseJNI() { JniStaticCall::callVoid(kBilling, "ConsumePurchase", "()V"); }

void GetPurchasedItemsJNI() { JniStaticCall::callVoid(kBilling, "GetPurchasedItems", "()V"); }

// The name goes to Java unchanged, so callers pass a store id, such as the result of
// GetPackageNameJNI.
bool IsItemPurchasedJNI(const std::string& name) {
    return JniStaticCall::callBool(kBilling, "IsItemPurchased", "(Ljava/lang/String;)Z", name);
}

// Takes the short id and adds the prefix here; a store id passed in would get the prefix twice.
void ConsumePurchaseWithProductIdJNI(const std::string& productId) {
    JniStaticCall::callVoid(kBilling, "ConsumePurchaseWithProductId", "(Ljava/lang/String;)V",
                            GetPackageNameJNI(productId));
}

bool IsProductInventoryEmptyJNI() { return JniStaticCall::callBool(kBilling, "IsProductInventoryEmpty", "()Z"); }

int GetProductCountJNI() { return JniStaticCall::callInt(kBilling, "GetProductCount", "()I"); }

// Like IsItemPurchasedJNI, this and the text getters below add no prefix to the name.
bool ProductExistJNI(const std::string& name) {
    return JniStaticCall::callBool(kBilling, "ProductExist", "(Ljava/lang/String;)Z", name);
}

std::string GetPriceLocaleJNI(const std::string& name) {
    return JniStaticCall::callString(kBilling, "GetPriceLocale", "(Ljava/lang/String;)Ljava/lang/String;", name);
}

std::string GetPriceJNI(const std::string& name) {
    return JniStaticCall::callString(kBilling, "GetPrice", "(Ljava/lang/String;)Ljava/lang/String;", name);
}

std::string GetDescriptionJNI(const std::string& name) {
    return JniStaticCall::callString(kBilling, "GetDescription", "(Ljava/lang/String;)Ljava/lang/String;", name);
}

std::string GetTitleJNI(const std::string& name) {
    return JniStaticCall::callString(kBilling, "GetTitle", "(Ljava/lang/String;)Ljava/lang/String;", name);
}

// ---- Natives of the first billing class

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_DNMInAppBilling_nativeProductsLoadedCallBack(JNIEnv*, jclass) {
    // Arrives at ProductsLoaded as a true flag, which turns on its logging of each product.
    productsLoaded(true);
}

// The Java runtime finds these functions by their names, which spell out package, class and
// method; renaming either side alone breaks the link.
JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_DNMInAppBilling_nativeProductsLoadFailedCallBack(JNIEnv*, jclass,
                                                                                                     jstring) {
    // The store's message is dropped; the handler takes no details and lets start-up go on.
    center()->postNotification("ProductRequestFaild");
}

// Does nothing on purpose of the flow: a purchase is reported by the receipt native, which brings
// the signature needed to verify it.
JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_DNMInAppBilling_nativeProductPurchasedCallBack(JNIEnv*, jclass,
                                                                                                   jstring) {}

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_DNMInAppBilling_nativeProductPurchaseFailedCallBack(JNIEnv* env,
                                                                                                        jclass,
                                                                                                        jstring message) {
    purchaseFailed(env, message, kBillingCancel, true);
}

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_DNMInAppBilling_nativeProductPurchaseCancelledCallBack(JNIEnv*,
                                                                                                           jclass,
                                                                                                           jstring) {
    purchaseCancelled();
}

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_DNMInAppBilling_nativeProductReceiptAdapterCallBack(
    JNIEnv* env, jclass, jstring storeId, jstring text, jstring signature) {
    // This class passes no order id, so the one inside the signed receipt is used alone.
    receipt(platform::Jni::toStdString(env, storeId), platform::Jni::toStdString(env, text),
            platform::Jni::toStdString(env, signature), nullptr);
}

// ---- Natives of the second billing class

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_AmazonInAppBilling_nativeProductsLoadedCallBack(JNIEnv*, jclass) {
    productsLoaded(false);
}

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_AmazonInAppBilling_nativeProductsLoadFailedCallBack(JNIEnv*, jclass,
                                                                                                       jstring) {
    center()->postNotification("ProductRequestFaild");
}

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_AmazonInAppBilling_nativeProductPurchasedCallBack(JNIEnv*, jclass,
                                                                                                     jstring) {}

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_AmazonInAppBilling_nativeProductPurchaseFailedCallBack(
    JNIEnv* env, jclass, jstring message) {
    purchaseFailed(env, message, kAmazonCancel, false);
}

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_AmazonInAppBilling_nativeProductPurchaseCancelledCallBack(JNIEnv*,
                                                                                                             jclass,
                                                                                                             jstring) {
    purchaseCancelled();
}

JNIEXPORT void JNICALL Java_com_dunmere_dnmjavalib_AmazonInAppBilling_nativeProductReceiptAdapterCallBack(
    JNIEnv* env, jclass, jstring storeId, jstring text, jstring signature, jstring orderId) {
    // The local string outlives the receipt call, which only reads it through the pointer. An
    // empty order id is still compared, and so rejects the receipt.
    const std::string given = platform::Jni::toStdString(env, orderId);
    receipt(platform::Jni::toStdString(env, storeId), platform::Jni::toStdString(env, text),
            platform::Jni::toStdString(env, signature), &given);
}

} // extern "C"
