/*
 * Checks the digests against known answers, the length and alphabet of random hex, and the
 * comparison of equal, different and unequally long strings.
 */
#include "server/Crypto.h"

#include <gtest/gtest.h>

namespace orv::server {
namespace {

TEST(CryptoTest, DigestsMatchPublishedVectors) {
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Crypto::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CryptoTest, RandomHexHasTheAskedLengthAndVaries) {
    const std::string a = Crypto::RandomHex(32);
    // Each byte becomes two digits, so 32 bytes give 64 characters.
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Two draws of 256 random bits practically cannot coincide.
    EXPECT_NE(a, Crypto::RandomHex(32));
}

TEST(CryptoTest, ConstantTimeEqualsComparesWholeStrings) {
    EXPECT_TRUE(Crypto::ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("abc", "abd"));
    // A shared prefix must not count as a match.
    EXPECT_FALSE(Crypto::ConstantTimeEquals("abc", "abcd"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("", "a"));
}

}  // namespace
}  // namespace orv::server
