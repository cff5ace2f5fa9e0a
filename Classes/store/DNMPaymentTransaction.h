#pragma once

#include "platform/Object.h"

#include <string>

namespace dunmere {

class DNMString;

enum DNMPaymentTransactionState {
    DNMPaymentTransactionStateNone = 0,
    DNMPaymentTransactionStatePurchased,
    DNMPaymentTransactionStateFailed,
};

// The result of one purchase, built by the billing bridge. The strings are
// retained; a setter releases the old value once (the value already held
// changes nothing, null clears the field).
class DNMPaymentTransaction : public platform::Object {
public:
    DNMPaymentTransaction() = default;
    ~DNMPaymentTransaction() override;

    // The store's order id.
    virtual DNMString* getTransactionIdentifier() const { return transactionIdentifier_; }
    virtual void setTransactionIdentifier(DNMString* v);
    // The receipt text as the store delivered it.
    virtual DNMString* getTransactionReceipt() const { return transactionReceipt_; }
    virtual void setTransactionReceipt(DNMString* v);
    // The short product id (the store id after its last ".").
    virtual DNMString* getProductIdentifier() const { return productIdentifier_; }
    virtual void setProductIdentifier(DNMString* v);
    virtual DNMString* getSignatureAndroid() const { return signatureAndroid_; }
    virtual void setSignatureAndroid(DNMString* v);
    virtual int getQuantity() const { return quantity_; }
    virtual void setQuantity(int v) { quantity_ = v; }
    virtual DNMPaymentTransactionState gettransactionState() const { return transactionState_; }
    virtual void settransactionState(DNMPaymentTransactionState v) { transactionState_ = v; }

    // The order id and the product id as text, "" when unset.
    std::string orderId() const;
    std::string productId() const;
    // An order id as logs may show it: its last four characters.
    static std::string logId(const std::string& orderId);

private:
    DNMString* transactionIdentifier_ = nullptr;
    DNMString* transactionReceipt_ = nullptr;
    DNMString* productIdentifier_ = nullptr;
    DNMString* signatureAndroid_ = nullptr;
    int quantity_ = 0;
    DNMPaymentTransactionState transactionState_ = DNMPaymentTransactionStateNone;
};

} // namespace dunmere
