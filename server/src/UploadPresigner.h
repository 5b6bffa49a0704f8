#pragma once
#include <cstdint>
#include <string>

namespace orv::server {

// Signs one object upload to the log bucket with S3 query-string authentication (signature
// version 2): a PUT of exactly that key, without a Content-Type, valid until `expires`. The
// secret stays here; the holder of the query string can write that one object until then.
class UploadPresigner {
public:
    UploadPresigner(std::string bucket, std::string accessKeyId, std::string secretAccessKey);

    // "PUT\n\n\nEXPIRES\n/BUCKET/KEY": the string S3 signs for such an upload.
    std::string StringToSign(const std::string& key, int64_t expires) const;
    // "AWSAccessKeyId=...&Expires=...&Signature=..." for the URL of `key`; the signature is
    // Base64 of HMAC-SHA1 under the secret, percent-encoded.
    std::string Query(const std::string& key, int64_t expires) const;

private:
    std::string bucket_;
    std::string accessKeyId_;
    std::string secretAccessKey_;
};

}  // namespace orv::server
