#pragma once

#include "platform/Object.h"

#include <string>

namespace dunmere {

class IAPDefaultPurchaseResponse;

// The store adapter. So far its network check, the current store listener
// and a purchase request that is only logged (the billing bridge answers
// nothing yet). A singleton for the process; GL thread.
class DNMIAPAdapter : public platform::Object {
public:
    static DNMIAPAdapter* getInstance();
    // Whether the device reports a network connection.
    static bool HaveNetwork();
    // Asks the store for the product of that short id.
    static void BuyProduct(const std::string& productId);

    // The screen that hears of the next purchase (not retained); null for none.
    void setDelegate(IAPDefaultPurchaseResponse* listener) { delegate_ = listener; }
    IAPDefaultPurchaseResponse* getDelegate() const { return delegate_; }

private:
    DNMIAPAdapter() = default;
    IAPDefaultPurchaseResponse* delegate_ = nullptr;
};

} // namespace dunmere
