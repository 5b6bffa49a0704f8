/*
 * Sends files to an S3-style object store, each as a single PUT authorised by a query string that
 * was signed beforehand. UploadLogs has the logger pack its archive and hands the bytes to
 * UploadFileToAWS3, which checks the settings and the key, builds the request and awaits the send
 * on the worker thread. Failures come back as false rather than as a retry, and UploadFileToAWS3
 * logs the reason. The key is written to the log, the signed query never is.
 */
#include "telemetry/AWSUploader.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "telemetry/OrvLogger.h"

namespace orv {

using platform::Log;

namespace {

constexpr const char* kTag = "[AWSUploader] ";

// Whether every segment of `key` names something: not empty, "." or "..".
bool PlainSegments(const std::string& key) {
    // The bound is <= so that an empty last segment is seen too: "" gives one empty segment, and
    // "a/" gives "a" and then, at start 2, an empty one. Without a further slash, start becomes
    // size + 1 and the loop ends.
    for (size_t start = 0; start <= key.size();) {
        const size_t slash = std::min(key.find('/', start), key.size());
        const std::string_view segment = std::string_view(key).substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = slash + 1;
    }
    return true;
}

// The S3 error code of an error response ("SignatureDoesNotMatch"), or empty.
std::string ErrorCode(const std::string& body) {
    const size_t start = body.find("<Code>");
    if (start == std::string::npos) return {};
    const size_t end = body.find("</Code>", start);
    if (end == std::string::npos) return {};
    // 6 is the length of "<Code>".
    return body.substr(start + 6, end - start - 6);
}

}  // namespace

UploadSettings UploadSettings::FromBuild() { return {ORV_LOG_UPLOAD_BUCKET, ORV_LOG_UPLOAD_ENDPOINT}; }

AWSUploader::AWSUploader(UploadSettings settings)
    : settings_(std::move(settings)), http_(std::make_unique<platform::HttpClient>()) {}

AWSUploader::~AWSUploader() = default;

platform::HttpRequest AWSUploader::BuildRequest(std::string bytes, const PresignedUpload& upload) const {
    // Each segment of the key is percent-encoded, so no key can reach another path.
    std::string path;
    // The same walk as in PlainSegments; slashes are put back between segments instead of being
    // escaped with them.
    for (size_t start = 0; start <= upload.key.size();) {
        const size_t slash = std::min(upload.key.find('/', start), upload.key.size());
        if (start > 0) path += '/';
        path += platform::HttpClient::Escape(std::string_view(upload.key).substr(start, slash - start));
        start = slash + 1;
    }
    platform::HttpRequest request;
    request.method = "PUT";
    std::string base = settings_.endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Any colon, from a scheme or a port, selects path style; only a bare host gets the bucket as
    // a subdomain.
    if (base.find("://") == std::string::npos && base.find(':') == std::string::npos) {
        request.url = "https://" + settings_.bucket + "." + base + "/" + path;
    } else {
        if (base.find("://") == std::string::npos) base = "https://" + base;
        request.url = base + "/" + settings_.bucket + "/" + path;
    }
    // The query goes in as it came: it is already encoded, and escaping "%2B" again would give
    // "%252B" and break the signature.
    request.url += "?" + upload.query;
    // No Content-Type at all: the signed string has an empty one.
    request.headers = {{"Content-Type", ""}};
    request.body = std::move(bytes);
    request.totalTimeout = std::chrono::minutes(2);
    return request;
}

platform::Task<bool> AWSUploader::UploadFileToAWS3(std::string fileRawBytes, PresignedUpload upload) {
    const std::string key = upload.key;
    if (settings_.bucket.empty()) {
        Log::Error(std::string(kTag) + "No upload bucket is configured (build setting ORV_LOG_UPLOAD_BUCKET); " + key +
                   " was not uploaded");
        co_return false;
    }
    if (!PlainSegments(key) || upload.query.empty()) {
        Log::Error(std::string(kTag) + "No usable signed upload; " + key + " was not uploaded");
        co_return false;
    }
    // Taken now because the next line moves the bytes away.
    const size_t length = fileRawBytes.size();
    platform::HttpRequest request = BuildRequest(std::move(fileRawBytes), upload);
    auto send = worker_.Run<platform::HttpResponse>(
        [http = http_.get(), request = std::move(request)] { return http->Send(request); });
    const platform::HttpResponse response = co_await std::move(send);
    if (!response.Received()) {
        Log::Error(std::string(kTag) + "Upload of " + key + " failed: " + response.errorMessage);
        co_return false;
    }
    Log::Line("Sent bytes: " + std::to_string(length) + ", for file: " + key);
    // Being answered is not enough: the byte count above is logged for refusals too, and a
    // redirect such as 300 counts as a refusal.
    if (response.status < 200 || response.status >= 300) {
        const std::string code = ErrorCode(response.body);
        Log::Error(std::string(kTag) + "The object store refused " + key + ": HTTP " + std::to_string(response.status) +
                   (code.empty() ? "" : " " + code));
        co_return false;
    }
    co_return true;
}

platform::Task<bool> AWSUploader::UploadLogs(PresignedUpload upload) {
    OrvLogger* logger = OrvLogger::Instance();
    if (logger == nullptr) {
        Log::Error(std::string(kTag) + "No logger, so no log archive to upload");
        co_return false;
    }
    const std::filesystem::path zip = logger->zipLocation();
    auto archive = logger->ArchiveLogsAsync();
    std::optional<std::string> bytes = co_await std::move(archive);
    if (!bytes) co_return false;
    auto send = UploadFileToAWS3(std::move(*bytes), std::move(upload));
    const bool uploaded = co_await std::move(send);
    std::error_code ignored;
    // The archive goes whether or not the upload succeeded. The error_code overload keeps a failed
    // delete from throwing, so the caller still gets the upload's result.
    std::filesystem::remove(zip, ignored);
    co_return uploaded;
}

}  // namespace orv
