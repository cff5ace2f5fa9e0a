#pragma once

#include <string>

namespace dunmere {

// Checks a store receipt before anything is credited: its signature (RSA
// with SHA-256, base64) by the store's public key (base64 of the DER
// subject public key, the "storePublicKey" setting), its "productId" equal
// to the store id the callback named and a non-empty string "orderId". No
// state; safe from any thread.
class DNMReceiptVerifier {
public:
    // The order id of a receipt that passes every check; "" (and `why` says
    // which check failed, without the receipt's contents) otherwise.
    static std::string verifiedOrderId(const std::string& storeId, const std::string& receipt,
                                       const std::string& signature, const std::string& publicKey, std::string* why);
    // Reads the receipt's string "orderId" and "productId"; false when it is
    // not a JSON object holding both as strings.
    static bool readReceipt(const std::string& receipt, std::string& orderId, std::string& productId);
    // Whether the signature is the key's over the text; a key that is not RSA matches nothing.
    static bool signatureMatches(const std::string& text, const std::string& signature, const std::string& publicKey);
};

} // namespace dunmere
