#pragma once

#include <jni.h>

#include <string>

namespace platform {
class Array;
}

// The billing bridge: calls into the Java billing class
// ("com/dunmere/dnmjavalib/DNMInAppBilling"), each looked up at every call;
// a method that cannot be found is not called and gives "", false or 0. The
// store knows each product as the "storeProductPrefix" setting
// ("com.ostrelune.") followed by its short id. The pending product id (the
// short id of the purchase last started) is kept under a lock: the GL
// thread starts purchases, the store's thread answers them.
extern "C" {
// Asks the store about every short id of the array, as store ids in its order.
void QueryProductDetailsJNI(platform::Array* productIds);
// Starts the purchase; the short id becomes the pending one only when the method is there.
void MakePurchaseJNI(const std::string& productId);
void ConsumePurchaseJNI();
void GetPurchasedItemsJNI();
bool IsItemPurchasedJNI(const std::string& name);
void ConsumePurchaseWithProductIdJNI(const std::string& productId);
bool IsProductInventoryEmptyJNI();
int GetProductCountJNI();
bool ProductExistJNI(const std::string& name);
std::string GetPriceLocaleJNI(const std::string& name);
std::string GetPriceJNI(const std::string& name);
std::string GetDescriptionJNI(const std::string& name);
std::string GetTitleJNI(const std::string& name);
// The store id of a short id.
std::string GetPackageNameJNI(const std::string& productId);
// The short id of a store id: the text after its last "." (all of it without one).
std::string GetShortProductIdJNI(const std::string& storeId);
// The pending product id now.
std::string GetPendingProductIdJNI();
}
