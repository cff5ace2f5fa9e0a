/*
 * Turns notifications about the store into calls on one default listener, and requests from the
 * game into calls on the billing bridge. A product request fills the product list first and then
 * sends the query; the bridge's answer arrives later as a notification, whose handler names the
 * products, restarts held purchases and posts the completion. A purchase goes out through the
 * notification queue as well, and its result comes back as a transaction for the listener to
 * credit. Consumption comes last, after the credit has been checked and written.
 */
#include "store/DNMIAPAdapter.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "data/OstreUserDataManager.h"
#include "services/MiscAdapter.h"
#include "store/DNMIAPAdapterJNI.h"
#include "store/DNMPaymentTransaction.h"
#include "store/DNMProduct.h"
#include "store/IAPDefaultPurchaseResponse.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"

#include <cstdio>

namespace dunmere {

// The query and the keys of the product list both come from this array. An initializer shorter
// than kProductCount would still compile and leave null entries, so the count has to change
// together with the ids.
const char* const DNMIAPAdapter::kProductIds[kProductCount] = {
    "coinpack1",  "coinpack2",  "coinpack3",  "coinpack4",  "coinpack5",       "bonuspack1",
    "bonuspack2", "bonuspack3", "bonuspack4", "bonuspack5", "scratcherspack_1"};

namespace {

DNMNotificationCenter* center() { return DNMNotificationCenter::sharedNotificationCenter(); }

// Pairs a notification name with its handler. The bridge posts most of these names as plain text,
// so a name changed on one side only still compiles but no longer reaches its handler.
struct Route {
    const char* name;
    platform::SelectorObject handler;
};

} // namespace

DNMIAPAdapter::DNMIAPAdapter() {
    const Route routes[] = {
        {"RequestCompleted", VQ_SEL_OBJECT(DNMIAPAdapter::RequestCompleted)},
        {"ProductRequestFaild", VQ_SEL_OBJECT(DNMIAPAdapter::ProductRequestFaild)},
        {"ProductPurchased", VQ_SEL_OBJECT(DNMIAPAdapter::ProductPurchased)},
        {"ProductCanceled", VQ_SEL_OBJECT(DNMIAPAdapter::ProductCanceled)},
        {"ProductPurchaseFailed", VQ_SEL_OBJECT(DNMIAPAdapter::ProductPurchaseFailed)},
        {"PurchaseProductForAndroid", VQ_SEL_OBJECT(DNMIAPAdapter::PurchaseProductForAndroid)},
        {kProductsLoaded, VQ_SEL_OBJECT(DNMIAPAdapter::ProductsLoaded)},
    };
    for (const Route& r : routes) center()->addObserver(this, r.handler, r.name, nullptr);
    setProductList(nullptr);
}

DNMIAPAdapter* DNMIAPAdapter::getInstance() {
    static DNMIAPAdapter* instance = new DNMIAPAdapter();
    return instance;
}

void DNMIAPAdapter::setProductList(platform::Dictionary* list) { platform::assignRetained(productList_, list); }

bool DNMIAPAdapter::HaveNetwork() { return MiscAdapter::IsConnectedToNetwork(); }

void DNMIAPAdapter::RequestProducts() { getInstance()->requestProducts(); }

// Without a network the present product list stays as it is, and with no default listener the call
// has no effect at all.
void DNMIAPAdapter::requestProducts() {
    if (!HaveNetwork()) {
        if (defaultDelegate_) {
            platform::logTag("DNM", "[DNM] HaveNetwork failed");
            loadingProduct_ = false;
            defaultDelegate_->ProductRequestFaild();
        }
        return;
    }
    loadingProduct_ = true;
    auto* ids = new platform::Array();
    auto* products = new platform::Dictionary();
    // The array keeps the order of kProductIds, while the dictionary takes a still unnamed product
    // under the same short id; ProductsLoaded names it later.
    for (const char* id : kProductIds) {
        auto* text = new DNMString(id);
        ids->addObject(text);
        text->release();
        auto* product = new DNMProduct();
        products->setObject(product, id);
        product->release();
    }
    // The new list is in place before the query goes out, so the answer finds the products of this
    // request.
    setProductList(products);
    products->release();
    if (defaultDelegate_) defaultDelegate_->ProductRequestPosted();
    QueryProductDetailsJNI(ids);
    ids->release();
}

void DNMIAPAdapter::BuyProduct(const std::string& productId) {
    DNMIAPAdapter* adapter = getInstance();
    if (!HaveNetwork()) {
        if (adapter->defaultDelegate_) adapter->defaultDelegate_->failedTransaction(nullptr);
        return;
    }
    platform::logTag("DNM", "[DNM] MakePurchaseJNI %s", productId.c_str());
    auto* id = new DNMString(productId);
    // The id travels as a notification and reaches MakePurchaseJNI through
    // PurchaseProductForAndroid, so the listener hears ProductPurchasing before the purchase
    // starts.
    center()->postNotification("PurchaseProductForAndroid", id);
    id->release();
    if (adapter->defaultDelegate_) adapter->defaultDelegate_->ProductPurchasing();
}

void DNMIAPAdapter::RequestCompleted(platform::Object*) {
    if (defaultDelegate_) defaultDelegate_->ProductRequestCompleted();
}

void DNMIAPAdapter::ProductRequestFaild(platform::Object*) {
    if (!defaultDelegate_) return;
    loadingProduct_ = false;
    // A load failure of the store lets start-up go on as after a completed request.
    defaultDelegate_->ProductRequestCompleted();
}

// Without a default listener, or with an object that is not a transaction, nothing is credited or
// consumed.
void DNMIAPAdapter::ProductPurchased(platform::Object* object) {
    auto* transaction = dynamic_cast<DNMPaymentTransaction*>(object);
    if (!defaultDelegate_ || !transaction) return;
    // Both ids are copied out first, since they are needed after the transaction has been
    // released.
    const std::string orderId = transaction->orderId();
    const std::string productId = transaction->productId();
    platform::logTag("DNM", "[DNM] ProductPurchased %s", DNMPaymentTransaction::logId(orderId).c_str());
    transaction->retain();  // the listeners may drop the last other reference
    defaultDelegate_->completeTransaction(transaction);
    transaction->release();
    // The question comes after completeTransaction, so a credit made during that call counts. The
    // callback captures the product id by value because it may run after this method has returned.
    if (ostrelune::OstreUserDataManager::isOrderCredited(orderId)) {
        // Consumed only once its credit is on disk; until then the store keeps it.
        DNMUserDefaults::standardUserDefaults()->whenWritten([productId] { ConsumePurchaseWithProductIdJNI(productId); },
                                                             "consume " + orderId);
    } else {
        platform::logTag("DNM", "order %s of %s is not credited; it stays with the store",
                         DNMPaymentTransaction::logId(orderId).c_str(), productId.c_str());
    }
}

void DNMIAPAdapter::ProductCanceled(platform::Object* object) {
    // Any other object, or null, reaches the listener as a null transaction, here and in
    // ProductPurchaseFailed.
    if (defaultDelegate_) defaultDelegate_->canceledTransaction(dynamic_cast<DNMPaymentTransaction*>(object));
}

void DNMIAPAdapter::ProductPurchaseFailed(platform::Object* object) {
    if (defaultDelegate_) defaultDelegate_->failedTransaction(dynamic_cast<DNMPaymentTransaction*>(object));
}

void DNMIAPAdapter::PurchaseProductForAndroid(platform::Object* object) {
    if (auto* id = dynamic_cast<platform::String*>(object)) MakePurchaseJNI(id->getString());
}

void DNMIAPAdapter::ProductsLoaded(platform::Object* firstClass) {
    auto* flag = dynamic_cast<platform::String*>(firstClass);
    // The flag decides only whether the products are logged, not how they are handled.
    const bool trace = flag && flag->boolValue();
    if (productList_) {
        for (const std::string& key : productList_->allKeys()) {
            auto* product = dynamic_cast<DNMProduct*>(productList_->objectForKey(key));
            if (!product) continue;
            auto* id = new DNMString(key);
            product->setProductIdentifier(id);
            id->release();
            // A purchase the store still holds was not consumed: buy it again to credit it.
            if (IsItemPurchasedJNI(GetPackageNameJNI(key))) MakePurchaseJNI(key);
            if (trace) platform::logTag("DNM", "[DNM] DNMIAPAdapter Product %s", key.c_str());
        }
    }
    // So is a play-again pack, which the query leaves out.
    for (int n = 1; n <= kPlayAgainPackCount; ++n) {
        char id[16];
        // Two digits with a leading zero: 1 gives "donpack_01" and 12 gives "donpack_12", ten
        // characters and the terminator in a buffer of 16.
        std::snprintf(id, sizeof id, "donpack_%02d", n);
        // The ownership question takes the store id, but MakePurchaseJNI takes the short id and
        // adds the prefix itself.
        if (IsItemPurchasedJNI(GetPackageNameJNI(id))) MakePurchaseJNI(id);
    }
    GetPurchasedItemsJNI();
    center()->postNotification("RequestCompleted");
}

} // namespace dunmere
