#pragma once

namespace dunmere {

class DNMPaymentTransaction;

// A store listener base whose callbacks do nothing; nothing derives from it.
class DNMIAPResponseAbstract {
public:
    void ProductRequestPosted() {}
    void ProductRequestCompleted() {}
    void ProductRequestFaild() {}
    void ProductPurchasing() {}
    void completeTransaction(DNMPaymentTransaction*) {}
    void restoreTransaction(DNMPaymentTransaction*) {}
    void failedTransaction(DNMPaymentTransaction*) {}
};

} // namespace dunmere
