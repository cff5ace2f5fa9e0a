#include "store/DNMReceiptVerifier.h"

#include "DNMEngine/core/DNMJson.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace dunmere {

namespace {

// Receipts arrive on the store's own threads, which may still be checking one
// while the process exits: libcrypto keeps its state until the process is gone
// rather than freeing it at exit under them. Done as the library loads, before
// anything else starts libcrypto.
[[maybe_unused]] const bool kCryptoKeptUntilExit = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

// Standard base64 (whitespace not allowed); false on anything else.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& out) {
    if (text.empty() || text.size() % 4 != 0) return false;
    out.assign(text.size() / 4 * 3, 0);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return false;
    std::size_t pad = 0;
    if (text[text.size() - 1] == '=') ++pad;
    if (text[text.size() - 2] == '=') ++pad;
    out.resize(static_cast<std::size_t>(n) - pad);
    return true;
}

} // namespace

bool DNMReceiptVerifier::signatureMatches(const std::string& text, const std::string& signature,
                                          const std::string& publicKey) {
    std::vector<unsigned char> der, sig;
    if (!decodeBase64(publicKey, der) || !decodeBase64(signature, sig)) return false;
    const unsigned char* p = der.data();
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())),
                                                            EVP_PKEY_free);
    if (!key || p != der.data() + der.size()) return false;
    // Receipts are RSA-signed; another kind of key could answer a malformed
    // signature with an error code rather than a mismatch.
    if (EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    // Only 1 is a match: 0 is a mismatch and anything below an error.
    return EVP_DigestVerify(ctx.get(), sig.data(), sig.size(), reinterpret_cast<const unsigned char*>(text.data()),
                            text.size()) == 1;
}

bool DNMReceiptVerifier::readReceipt(const std::string& receipt, std::string& orderId, std::string& productId) {
    try {
        DNMJson::Root root(receipt.c_str());
        const DNMJson::Object& top = root.getObject();
        orderId = top.getString("orderId").getValueStr();
        productId = top.getString("productId").getValueStr();
        return true;
    } catch (const DNMJson::JsonError&) {
        return false;
    }
}

std::string DNMReceiptVerifier::verifiedOrderId(const std::string& storeId, const std::string& receipt,
                                                const std::string& signature, const std::string& publicKey,
                                                std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return std::string();
    };
    if (!signatureMatches(receipt, signature, publicKey)) return fail("the signature does not match the store's key");
    std::string orderId, productId;
    if (!readReceipt(receipt, orderId, productId))
        return fail("the receipt is not an object with string \"orderId\" and \"productId\"");
    if (productId != storeId) return fail("the receipt's product is not the one reported");
    if (orderId.empty()) return fail("the receipt has an empty order id");
    return orderId;
}

} // namespace dunmere
