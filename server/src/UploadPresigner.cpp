/*
 * Makes the query string that authorises one upload: Query() signs the text laid out by
 * StringToSign() and sends the key id and the expiry along with the signature. The expiry in the
 * query must be the signed one, so both come from the same argument.
 */
#include "server/UploadPresigner.h"

#include "platform/crypto/Crypto.h"
#include "platform/http/HttpClient.h"

namespace orv::server {

UploadPresigner::UploadPresigner(std::string bucket, std::string accessKeyId, std::string secretAccessKey)
    : bucket_(std::move(bucket)), accessKeyId_(std::move(accessKeyId)), secretAccessKey_(std::move(secretAccessKey)) {}

std::string UploadPresigner::StringToSign(const std::string& key, int64_t expires) const {
    return "PUT\n\n\n" + std::to_string(expires) + "\n/" + bucket_ + "/" + key;
}

std::string UploadPresigner::Query(const std::string& key, int64_t expires) const {
    const std::string signature =
        platform::Crypto::Base64Encode(platform::Crypto::HmacSha1(secretAccessKey_, StringToSign(key, expires)));
    // Base64 can hold '+', '/' and '=', which mean something else in a query, so the signature is
    // escaped after encoding.
    return "AWSAccessKeyId=" + platform::HttpClient::Escape(accessKeyId_) + "&Expires=" + std::to_string(expires) +
           "&Signature=" + platform::HttpClient::Escape(signature);
}

}  // namespace orv::server
