#pragma once
#include <string>
#include <string_view>

namespace orv::server {

// OpenSSL-backed primitives for tokens and signatures. Hex output is lowercase.
class Crypto {
public:
    // `bytes` bytes from the system's secure generator, as hex.
    static std::string RandomHex(size_t bytes);
    static std::string Sha256Hex(std::string_view data);
    // The digest in standard Base64 (with padding).
    static std::string Sha256Base64(std::string_view data);
    static std::string HmacSha256Hex(std::string_view key, std::string_view message);
    // Compares without an early exit on the first differing byte.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace orv::server
