#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/http/HttpClient.h"
#include "platform/runtime/Task.h"
#include "telemetry/PresignedUpload.h"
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

// Uploads files to an object store, each with one PUT of a pre-signed upload (its key and
// query string from the game-services backend). The request runs on the uploader's worker
// thread; the task resumes on the main thread with true only when the store answered with a
// 2xx status. The uploader must outlive its tasks.
class AWSUploader {
public:
    explicit AWSUploader(UploadSettings settings = UploadSettings::FromBuild());
    ~AWSUploader();
    AWSUploader(const AWSUploader&) = delete;
    AWSUploader& operator=(const AWSUploader&) = delete;

    // Builds the log archive (off the main thread), uploads it with `upload`, then deletes
    // the archive file.
    platform::Task<bool> UploadLogs(PresignedUpload upload);
    // Uploads `fileRawBytes` with `upload`.
    platform::Task<bool> UploadFileToAWS3(std::string fileRawBytes, PresignedUpload upload);

    // The PUT of `bytes` to the URL of the upload's key (each path segment percent-encoded)
    // with its query string, without a Content-Type: what the signature covers.
    platform::HttpRequest BuildRequest(std::string bytes, const PresignedUpload& upload) const;

private:
    UploadSettings settings_;
    // Used on the worker thread only.
    std::unique_ptr<platform::HttpClient> http_;
    // Last member: destroyed first, so a running upload finishes while the rest exists.
    BackgroundWorker worker_;
};

}  // namespace orv
