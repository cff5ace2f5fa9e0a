#pragma once

#include "platform/Object.h"

#include <string>

namespace platform {
class Dictionary;
}

namespace dunmere {

class IAPDefaultPurchaseResponse;

// The single entry to the store: requests the game's products, starts
// purchases and routes the billing bridge's notifications to the default
// store listener (which forwards them to the current one). Both listeners
// are plain pointers, never retained. One instance for the process, never
// destroyed; everything runs on the GL thread (the billing natives reach it
// through notifications only).
//
// A reported purchase is consumed in the store, for its own product, only
// once its order id is stored as credited; one that is not stays with the
// store and comes back at the next start-up.
class DNMIAPAdapter : public platform::Object {
public:
    // The short product ids of the product query, in its order.
    static constexpr int kProductCount = 11;
    static const char* const kProductIds[kProductCount];
    // The play-again packs "donpack_01" to "donpack_12", bought outside the query.
    static constexpr int kPlayAgainPackCount = 12;
    // Posted by the products-loaded natives; "1" when the first billing class answered.
    static constexpr const char* kProductsLoaded = "DNMIAPAdapter::ProductsLoaded";

    static DNMIAPAdapter* getInstance();

    // Short id -> product of the latest request that found a network; null before.
    virtual platform::Dictionary* getProductList() const { return productList_; }
    virtual void setProductList(platform::Dictionary* list);
    virtual bool getLoadingProduct() const { return loadingProduct_; }
    virtual void setLoadingProduct(bool v) { loadingProduct_ = v; }
    virtual std::string getBundleName() const { return bundleName_; }
    virtual void setBundleName(const std::string& v) { bundleName_ = v; }

    static void RequestProducts();
    // Sends the product query of the eleven ids, or reports ProductRequestFaild without a network.
    void requestProducts();
    // Queues the purchase of the short id for the next frame, or reports a null failure without a network.
    static void BuyProduct(const std::string& productId);
    static bool HaveNetwork();

    // The current store listener (null clears it).
    void setDelegate(IAPDefaultPurchaseResponse* listener) { delegate_ = listener; }
    IAPDefaultPurchaseResponse* getDelegate() const { return delegate_; }
    void setDefaultDelegate(IAPDefaultPurchaseResponse* listener) { defaultDelegate_ = listener; }
    IAPDefaultPurchaseResponse* getDefaultDelegate() const { return defaultDelegate_; }

    // Notification handlers (GL thread).
    void RequestCompleted(platform::Object* unused);
    void ProductRequestFaild(platform::Object* unused);
    void ProductPurchased(platform::Object* transaction);
    void ProductCanceled(platform::Object* transaction);
    void ProductPurchaseFailed(platform::Object* transaction);
    void PurchaseProductForAndroid(platform::Object* productId);
    // The store has loaded the products: names them, buys again what it still
    // owns of them and of the play-again packs.
    void ProductsLoaded(platform::Object* firstClass);

private:
    DNMIAPAdapter();

    platform::Dictionary* productList_ = nullptr;
    bool loadingProduct_ = false;
    std::string bundleName_;
    IAPDefaultPurchaseResponse* delegate_ = nullptr;
    IAPDefaultPurchaseResponse* defaultDelegate_ = nullptr;
};

} // namespace dunmere
