/*
 * Checks HMAC-SHA1 and both Base64 directions against known values, then binary bytes and
 * malformed text. Digests are compared in Base64 form, so the HMAC checks depend on Base64Encode
 * too.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

namespace orv::platform {
namespace {

// Published vectors: RFC 2202 for HMAC-SHA1, RFC 4648 for Base64.
TEST(CryptoTest, HmacSha1AndBase64MatchPublishedVectors) {
    EXPECT_EQ(Crypto::Base64Encode(Crypto::HmacSha1("Jefe", "what do ya want for nothing?")),
              "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    // The 80-byte key exceeds SHA-1's 64-byte block, so HMAC hashes it before use.
    EXPECT_EQ(Crypto::Base64Encode(Crypto::HmacSha1(std::string(80, '\xaa'),
                                                    "Test Using Larger Than Block-Size Key - Hash Key First")),
              "qkrl4VJy0A6VcFY3zoo7Ve1AIRI=");
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Crypto::Base64Encode(c.in), c.out) << c.in;
        EXPECT_EQ(Crypto::Base64Decode(c.out), c.in) << c.out;
    }
    // The explicit length 2 keeps the leading zero byte, at which a plain C string would end.
    EXPECT_EQ(Crypto::Base64Encode(std::string("\0\xff", 2)), "AP8=");
    EXPECT_EQ(Crypto::Base64Decode("AP8="), std::string("\0\xff", 2));
    EXPECT_EQ(Crypto::Base64Decode("Zm9"), std::nullopt);   // not a whole group
    EXPECT_EQ(Crypto::Base64Decode("Zm9*"), std::nullopt);  // not an alphabet character
}

}  // namespace
}  // namespace orv::platform
