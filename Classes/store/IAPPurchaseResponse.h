#pragma once

namespace dunmere {

class DNMPaymentTransaction;

// What a store listener is told when a purchase is to be credited. Not
// reference counted; whoever registers a listener keeps it alive.
class IAPPurchaseResponse {
public:
    // A completed purchase to credit; the transaction lives for the call.
    virtual void PurchaseSucceeded(DNMPaymentTransaction* transaction) = 0;
};

} // namespace dunmere
