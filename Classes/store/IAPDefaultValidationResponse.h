#pragma once

namespace dunmere {

class DNMPaymentTransaction;

// What the store adapter reports billing results to, in slot order. A
// transaction may be null.
class IAPDefaultValidationResponse {
public:
    // A purchase is complete: credit it.
    virtual void ValidateSucess(DNMPaymentTransaction* transaction) = 0;
    virtual void ProductRequestPosted() = 0;
    virtual void ProductRequestCompleted() = 0;
    virtual void ProductRequestFaild() = 0;
    virtual void ProductPurchasing() = 0;
    virtual void completeTransaction(DNMPaymentTransaction* transaction) = 0;
    virtual void restoreTransaction(DNMPaymentTransaction* transaction) = 0;
    virtual void failedTransaction(DNMPaymentTransaction* transaction) = 0;
    virtual void canceledTransaction(DNMPaymentTransaction* transaction) = 0;
};

} // namespace dunmere
