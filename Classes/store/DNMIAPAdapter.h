#pragma once

#include "platform/Object.h"

namespace dunmere {

class IAPDefaultValidationResponse;

// The store adapter. So far its network check and the product request,
// which the host's billing side answers at the next frame (it has no
// products to describe); every billing result goes to the default listener
// only. A singleton for the process; GL thread.
class DNMIAPAdapter : public platform::Object {
public:
    static DNMIAPAdapter* getInstance();
    // Whether the device reports a network connection.
    static bool HaveNetwork();

    // Offline: ProductRequestFaild at once; else ProductRequestPosted, and
    // ProductRequestCompleted at the next frame.
    void requestProducts();

    // The listener every billing result goes to (not retained).
    void setDefaultListener(IAPDefaultValidationResponse* listener) { defaultListener_ = listener; }
    IAPDefaultValidationResponse* getDefaultListener() const { return defaultListener_; }
    // The listener of a store pop-up while it is shown (not retained).
    void setCurrentListener(IAPDefaultValidationResponse* listener) { currentListener_ = listener; }
    IAPDefaultValidationResponse* getCurrentListener() const { return currentListener_; }

    // The billing side's answer to a product request.
    void productsReceived(platform::Object* unused);

private:
    DNMIAPAdapter() = default;
    IAPDefaultValidationResponse* defaultListener_ = nullptr;
    IAPDefaultValidationResponse* currentListener_ = nullptr;
};

} // namespace dunmere
