/*
 * Holds the texts of one purchase as retained references, which the setters swap and the
 * destructor gives back, and hands out the ids as copies that outlive the transaction.
 */
#include "store/DNMPaymentTransaction.h"

#include "DNMEngine/core/DNMString.h"

namespace dunmere {

DNMPaymentTransaction::~DNMPaymentTransaction() {
    platform::safeRelease(transactionIdentifier_);
    platform::safeRelease(transactionReceipt_);
    platform::safeRelease(productIdentifier_);
    platform::safeRelease(signatureAndroid_);
}

void DNMPaymentTransaction::setTransactionIdentifier(DNMString* v) { platform::assignRetained(transactionIdentifier_, v); }
void DNMPaymentTransaction::setTransactionReceipt(DNMString* v) { platform::assignRetained(transactionReceipt_, v); }
void DNMPaymentTransaction::setProductIdentifier(DNMString* v) { platform::assignRetained(productIdentifier_, v); }
void DNMPaymentTransaction::setSignatureAndroid(DNMString* v) { platform::assignRetained(signatureAndroid_, v); }

// An unset id and an empty one look the same to callers.
std::string DNMPaymentTransaction::orderId() const {
    return transactionIdentifier_ ? transactionIdentifier_->stringValue() : std::string();
}

std::string DNMPaymentTransaction::productId() const {
    return productIdentifier_ ? productIdentifier_->stringValue() : std::string();
}

// "12345678" becomes "...5678", while an id of four characters or fewer is returned whole, without
// the dots.
std::string DNMPaymentTransaction::logId(const std::string& orderId) {
    return orderId.size() <= 4 ? orderId : "..." + orderId.substr(orderId.size() - 4);
}

} // namespace dunmere
