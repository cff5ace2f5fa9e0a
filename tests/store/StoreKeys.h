#pragma once

// Keys and signatures for receipts: the build's store key (the one the
// simulated store signs with, VQ_STORE_KEY_DIR), keys made on the spot, and
// base64 as the store writes it.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vqtest {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

inline std::string base64(const unsigned char* data, std::size_t n) {
    std::string out(4 * ((n + 2) / 3), '\0');
    int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]), data, static_cast<int>(n));
    out.resize(static_cast<std::size_t>(len));
    return out;
}

inline Key storeKey() {
    std::ifstream in(VQ_STORE_KEY_DIR "/store-private.b64");
    std::string b64((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> der(b64.size());
    int n = EVP_DecodeBlock(der.data(), reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
    const unsigned char* p = der.data();
    return Key(d2i_AutoPrivateKey(nullptr, &p, n), EVP_PKEY_free);
}

// Base64 of the key's DER subject public key, as the "storePublicKey" setting holds it.
inline std::string publicKeyOf(EVP_PKEY* key) {
    unsigned char* der = nullptr;
    int n = i2d_PUBKEY(key, &der);
    std::string out = base64(der, static_cast<std::size_t>(n));
    OPENSSL_free(der);
    return out;
}

// The key's SHA-256 signature of the text, in base64.
inline std::string sign(EVP_PKEY* key, const std::string& text) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key);
    std::size_t n = 0;
    EVP_DigestSign(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    std::vector<unsigned char> sig(n);
    EVP_DigestSign(ctx.get(), sig.data(), &n, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    sig.resize(n);
    return base64(sig.data(), n);
}

} // namespace vqtest
