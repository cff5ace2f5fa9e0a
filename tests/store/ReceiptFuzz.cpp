/*
 * Runs each fuzz input whole through the receipt parser, then through the signature check, split
 * at its first newline; the results are ignored.
 */
#include "store/DNMReceiptVerifier.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Receipts and signatures as the store's thread hands them over.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t cut = text.find('\n');
    std::string receipt = text.substr(0, cut);
    // With no newline, cut is npos and cut + 1 would wrap to 0, repeating the whole receipt as its
    // signature.
    std::string signature = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    std::string orderId, productId;
    dunmere::DNMReceiptVerifier::readReceipt(text, orderId, productId);
    std::string why;
    dunmere::DNMReceiptVerifier::verifiedOrderId("com.ostrelune.coinpack1", receipt, signature,
                                                 "MCowBQYDK2VwAyEAGb9ECWmEzf6FQbrBZ9w7lshQhqowtrbLDFw4rXAxZuE=", &why);
    return 0;
}
