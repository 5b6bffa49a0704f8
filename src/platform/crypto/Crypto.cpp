/*
 * Wraps OpenSSL's one-shot HMAC and Base64 calls so that callers handle only strings.
 */
#include "platform/crypto/Crypto.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace orv::platform {

std::string Crypto::HmacSha1(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A null result is the failure sign; `length` receives the digest size.
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
             data.size(), digest, &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA1 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    // Every started group of 3 bytes becomes 4 characters: 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

}  // namespace orv::platform
