#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/http/HttpClient.h"
#include "platform/runtime/Task.h"
#include "telemetry/BackgroundWorker.h"

namespace orv {

// Where uploads go. `endpoint` is either a bare host ("s3.amazonaws.com": the bucket's
// virtual-hosted URL https://BUCKET.HOST/KEY) or, for S3-compatible stores, a host with a port
// or a base URL with a scheme ("store.lan:9000", "http://127.0.0.1:4568": path-style
// BASE/BUCKET/KEY, https when no scheme is given).
struct UploadSettings {
    std::string bucket;
    std::string endpoint = "s3.amazonaws.com";

    // The build settings ORV_LOG_UPLOAD_BUCKET and ORV_LOG_UPLOAD_ENDPOINT.
    static UploadSettings FromBuild();
};

// Uploads files to an object store with one PUT signed by signature version 2. The request
// runs on the uploader's worker thread; the task resumes on the main thread with true only
// when the store answered with a 2xx status. The uploader must outlive its tasks.
class AWSUploader {
public:
    explicit AWSUploader(UploadSettings settings = UploadSettings::FromBuild());
    ~AWSUploader();
    AWSUploader(const AWSUploader&) = delete;
    AWSUploader& operator=(const AWSUploader&) = delete;

    // Builds the log archive (off the main thread), uploads it under `filename` and
    // `extension`, then deletes the archive file.
    platform::Task<bool> UploadLogs(std::string filename, std::string extension, std::string awsAccessKey,
                                    std::string awsSecretKey);
    // Uploads `fileRawBytes` under the key FileName-UNIXTIME.extension.
    platform::Task<bool> UploadFileToAWS3(std::string fileRawBytes, std::string FileName, std::string extension,
                                          std::string awsAccessKey, std::string awsSecretKey);

    // The object key: "abc", "zip" at 1700000000 gives "abc-1700000000.zip".
    static std::string ObjectKey(const std::string& fileName, const std::string& extension, int64_t unixSeconds);
    // The request date in English whatever the locale: "Mon, 06 Jan 2025 09:05:03 GMT".
    static std::string RequestDate(int64_t unixSeconds);
    static std::string StringToSign(const std::string& date, const std::string& bucket, const std::string& key);
    // Base64 of the HMAC-SHA1 of `stringToSign` under the secret key.
    static std::string Signature(const std::string& secretKey, const std::string& stringToSign);
    // The signed PUT of `bytes` under `key`, dated `unixSeconds`.
    platform::HttpRequest BuildRequest(std::string bytes, const std::string& key, const std::string& accessKey,
                                       const std::string& secretKey, int64_t unixSeconds) const;

private:
    UploadSettings settings_;
    // Used on the worker thread only.
    std::unique_ptr<platform::HttpClient> http_;
    // Last member: destroyed first, so a running upload finishes while the rest exists.
    BackgroundWorker worker_;
};

}  // namespace orv
