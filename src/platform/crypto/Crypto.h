#pragma once
#include <string>
#include <string_view>

namespace orv::platform {

// Message authentication and encodings over OpenSSL. Byte strings in, byte strings out.
class Crypto {
public:
    // The 20-byte HMAC-SHA1 of `data` under `key`.
    static std::string HmacSha1(std::string_view key, std::string_view data);
    // Standard Base64 with padding, no line breaks.
    static std::string Base64Encode(std::string_view bytes);
};

}  // namespace orv::platform
