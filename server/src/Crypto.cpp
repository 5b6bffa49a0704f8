/*
 * Wraps OpenSSL so that callers pass and receive strings instead of raw buffers. The hex functions
 * fill a byte buffer and hand it to ToHex, while the Base64 one leaves the encoding to OpenSSL. No
 * state is kept between calls. A failure reported by the random generator or by the HMAC call
 * becomes a std::runtime_error.
 */
#include "server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace orv::server {
namespace {

// The high nibble comes first, so the byte 0x4f becomes "4f".
std::string ToHex(const unsigned char* data, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 0x0f]);
    }
    return out;
}

}  // namespace

std::string Crypto::RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // Only a return of 1 means that the buffer holds random bytes.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        throw std::runtime_error("secure random generator failed");
    }
    return ToHex(buffer.data(), buffer.size());
}

std::string Crypto::Sha256Hex(std::string_view data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    return ToHex(digest, sizeof digest);
}

std::string Crypto::Sha256Base64(std::string_view data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    // Four characters for each started group of 3 bytes: 32 bytes make 11 groups, so 44
    // characters, plus 1 for the NUL that EVP_EncodeBlock appends but does not count in `length`.
    unsigned char encoded[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
    const int length = EVP_EncodeBlock(encoded, digest, sizeof digest);
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<size_t>(length));
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
             &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return ToHex(digest, length);
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp takes one length for both sides, so unequal sizes must be settled before it.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace orv::server
