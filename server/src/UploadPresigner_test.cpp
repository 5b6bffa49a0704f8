/*
 * Compares the string to sign and the finished query with fixed values, so a change in the layout,
 * the signing or the escaping shows up.
 */
#include "server/UploadPresigner.h"

#include <gtest/gtest.h>

namespace orv::server {
namespace {

TEST(UploadPresignerTest, QueryCarriesTheKeyIdExpiryAndTheEncodedVersionTwoSignature) {
    // The '/' and '+' in the key id must come out as %2F and %2B.
    const UploadPresigner presigner("orvanta-logs", "AKID/+1", "wJalrXUtnFEMI/K7MDENG");
    EXPECT_EQ(presigner.StringToSign("p1/abc-1736154303.zip", 1736154603),
              "PUT\n\n\n1736154603\n/orvanta-logs/p1/abc-1736154303.zip");
    // Base64 "z8edAyMTi7jZYQA4+PIAB/qQHog=" of the HMAC-SHA1 of that string.
    EXPECT_EQ(presigner.Query("p1/abc-1736154303.zip", 1736154603),
              "AWSAccessKeyId=AKID%2F%2B1&Expires=1736154603&Signature=z8edAyMTi7jZYQA4%2BPIAB%2FqQHog%3D");
}

}  // namespace
}  // namespace orv::server
