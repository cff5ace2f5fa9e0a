#pragma once

#include "store/IAPPurchaseResponse.h"

namespace dunmere {

// The store listener: the store adapter reports product requests and
// purchases through these callbacks, on the GL thread. A transaction lives
// for the call; a listener that keeps it retains it. The adapter holds
// listeners as plain pointers: one registered as current clears itself
// before it goes.
class IAPDefaultPurchaseResponse : public IAPPurchaseResponse {
public:
    // The product query has gone to the store.
    virtual void ProductRequestPosted() = 0;
    // The store answered the query, with its products or a failure of its own.
    virtual void ProductRequestCompleted() = 0;
    // The query was not sent: no network.
    virtual void ProductRequestFaild() = 0;
    // A purchase is queued for the store.
    virtual void ProductPurchasing() = 0;
    // The store reported a purchase with its receipt.
    virtual void completeTransaction(DNMPaymentTransaction* transaction) = 0;
    // Restored purchases (nothing reports them).
    virtual void restoreTransaction(DNMPaymentTransaction* transaction) = 0;
    // The purchase failed; null when it did not start for lack of network.
    virtual void failedTransaction(DNMPaymentTransaction* transaction) = 0;
    // The purchase was cancelled.
    virtual void canceledTransaction(DNMPaymentTransaction* transaction) = 0;
};

} // namespace dunmere
