/*
 * Wraps OpenSSL's one-shot HMAC and its Base64 block coders, sizing the output buffers beforehand
 * and trimming them to what was written.
 */
#include "platform/crypto/Crypto.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace orv::platform {

std::string Crypto::HmacSha1(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
             data.size(), digest, &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA1 failed");
    }
    // Built with an explicit length, since a digest may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8. The
    // NUL that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(3 * (text.size() / 4), '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding's bytes as zeros.
    const size_t padding = text.empty() ? 0 : (text.back() == '=') + (text.size() > 1 && text[text.size() - 2] == '=');
    // "Zg==" is written as 3 bytes; taking off 2 for the padding leaves the single byte "f".
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

}  // namespace orv::platform
