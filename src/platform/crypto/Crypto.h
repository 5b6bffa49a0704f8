#pragma once
#include <optional>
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
    // The bytes of standard Base64 with padding; nothing when `text` is not such Base64.
    static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace orv::platform
