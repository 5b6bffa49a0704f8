/*
 * Stores a byte string as one object with a single HTTP PUT. UploadFileToAWS3 checks the bucket
 * and credentials, reads the clock once, lets BuildRequest derive the URL, headers and signature,
 * and hands the finished request to the worker. UploadLogs wraps this: it awaits the logger's
 * archive, passes its bytes on and removes the zip file afterwards. The static string helpers use
 * no member state, so a given time and key always produce the same text.
 */
#include "telemetry/AWSUploader.h"

#include <cstdio>

#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "telemetry/OrvLogger.h"

namespace orv {

using platform::Log;

namespace {

constexpr const char* kTag = "[AWSUploader] ";

// The S3 error code of an error response ("SignatureDoesNotMatch"), or empty.
std::string ErrorCode(const std::string& body) {
    // A plain text search is enough, since only this one element is wanted; a body without both
    // tags gives an empty code, and the caller then logs the status alone.
    const size_t start = body.find("<Code>");
    if (start == std::string::npos) return {};
    const size_t end = body.find("</Code>", start);
    if (end == std::string::npos) return {};
    // The 6 is the length of "<Code>": it moves the start past the tag and comes off the length as
    // well.
    return body.substr(start + 6, end - start - 6);
}

}  // namespace

UploadSettings UploadSettings::FromBuild() { return {ORV_LOG_UPLOAD_BUCKET, ORV_LOG_UPLOAD_ENDPOINT}; }

AWSUploader::AWSUploader(UploadSettings settings)
    : settings_(std::move(settings)), http_(std::make_unique<platform::HttpClient>()) {}

AWSUploader::~AWSUploader() = default;

std::string AWSUploader::ObjectKey(const std::string& fileName, const std::string& extension, int64_t unixSeconds) {
    return fileName + "-" + std::to_string(unixSeconds) + "." + extension;
}

std::string AWSUploader::RequestDate(int64_t unixSeconds) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The tables below fix the ranges: dayOfWeek counts from 0 for Sunday, and month counts from
    // 1, hence the month - 1.
    const platform::DateTime utc = platform::Clock::ToUtc(unixSeconds);
    char text[40];
    // The names come from the tables and not from strftime, whose day and month names follow the
    // process locale. The finished text has 29 characters for a four-digit year, so it fits the
    // buffer.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.dayOfWeek],
                  static_cast<int>(utc.day), kMonths[utc.month - 1], static_cast<int>(utc.year),
                  static_cast<int>(utc.hour), static_cast<int>(utc.minute), static_cast<int>(utc.second));
    return text;
}

std::string AWSUploader::StringToSign(const std::string& date, const std::string& bucket, const std::string& key) {
    // The three empty lines after PUT stand for Content-MD5, Content-Type and Date. Date stays
    // empty because x-amz-date carries the time. The last line is "/bucket/key" for both URL
    // styles, so the endpoint has no influence on the signature.
    return "PUT\n\n\n\nx-amz-date:" + date + "\n/" + bucket + "/" + key;
}

std::string AWSUploader::Signature(const std::string& secretKey, const std::string& stringToSign) {
    return platform::Crypto::Base64Encode(platform::Crypto::HmacSha1(secretKey, stringToSign));
}

platform::HttpRequest AWSUploader::BuildRequest(std::string bytes, const std::string& key,
                                                const std::string& accessKey, const std::string& secretKey,
                                                int64_t unixSeconds) const {
    // The key is percent-encoded (a no-op for the letters, digits, '-' and '.' of our keys), so
    // a file name can never reach another path; the signature covers the encoded form.
    const std::string path = platform::HttpClient::Escape(key);
    // The same text goes into the signed string and the x-amz-date header; if the two differed,
    // the store would compute another signature and refuse the request.
    const std::string date = RequestDate(unixSeconds);
    platform::HttpRequest request;
    request.method = "PUT";
    std::string base = settings_.endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Only a bare host takes the bucket as a subdomain. "store.lan:9000" has a colon and goes to
    // the other branch, where the bucket is the first part of the path.
    if (base.find("://") == std::string::npos && base.find(':') == std::string::npos) {
        request.url = "https://" + settings_.bucket + "." + base + "/" + path;
    } else {
        if (base.find("://") == std::string::npos) base = "https://" + base;
        request.url = base + "/" + settings_.bucket + "/" + path;
    }
    request.headers = {
        {"Authorization", "AWS " + accessKey + ":" + Signature(secretKey, StringToSign(date, settings_.bucket, path))},
        {"x-amz-date", date},
        // No Content-Type at all: the signed string has an empty one.
        {"Content-Type", ""},
    };
    request.body = std::move(bytes);
    request.totalTimeout = std::chrono::minutes(2);
    return request;
}

platform::Task<bool> AWSUploader::UploadFileToAWS3(std::string fileRawBytes, std::string FileName,
                                                   std::string extension, std::string awsAccessKey,
                                                   std::string awsSecretKey) {
    // Checked before a request is built: an empty bucket would leave a host name that begins with
    // a dot.
    if (settings_.bucket.empty()) {
        Log::Error(std::string(kTag) + "No upload bucket is configured (build setting ORV_LOG_UPLOAD_BUCKET); " +
                   FileName + " was not uploaded");
        co_return false;
    }
    if (awsAccessKey.empty() || awsSecretKey.empty()) {
        Log::Error(std::string(kTag) + "No upload credentials; " + FileName + " was not uploaded");
        co_return false;
    }
    // One clock reading serves both the object key and the request date, so the two cannot fall
    // into different seconds.
    const int64_t now = platform::Clock::NowUnixSeconds();
    const std::string key = ObjectKey(FileName, extension, now);
    // Read before the bytes are moved into the request, because the string's size is unspecified
    // after that.
    const size_t length = fileRawBytes.size();
    platform::HttpRequest request = BuildRequest(std::move(fileRawBytes), key, awsAccessKey, awsSecretKey, now);
    // The closure owns the request but only borrows the HTTP client, which is why the uploader has
    // to outlive the task.
    auto send = worker_.Run<platform::HttpResponse>(
        [http = http_.get(), request = std::move(request)] { return http->Send(request); });
    const platform::HttpResponse response = co_await std::move(send);
    // Without a response there is no status to judge, so the transport's error message is logged
    // instead.
    if (!response.Received()) {
        Log::Error(std::string(kTag) + "Upload of " + key + " failed: " + response.errorMessage);
        co_return false;
    }
    // Written for every response received, so a refused upload logs this line too, followed by the
    // error.
    Log::Line("Sent bytes: " + std::to_string(length) + ", for file: " + key);
    if (response.status < 200 || response.status >= 300) {
        const std::string code = ErrorCode(response.body);
        Log::Error(std::string(kTag) + "The object store refused " + key + ": HTTP " + std::to_string(response.status) +
                   (code.empty() ? "" : " " + code));
        co_return false;
    }
    co_return true;
}

platform::Task<bool> AWSUploader::UploadLogs(std::string filename, std::string extension, std::string awsAccessKey,
                                             std::string awsSecretKey) {
    OrvLogger* logger = OrvLogger::Instance();
    if (logger == nullptr) {
        Log::Error(std::string(kTag) + "No logger, so no log archive to upload");
        co_return false;
    }
    // Taken before the first suspension, so the logger is not used again once the task has
    // resumed.
    const std::filesystem::path zip = logger->zipLocation();
    auto archive = logger->ArchiveLogsAsync();
    std::optional<std::string> bytes = co_await std::move(archive);
    // With no archive there is nothing to send, and the removal below is not reached.
    if (!bytes) co_return false;
    auto upload = UploadFileToAWS3(std::move(*bytes), std::move(filename), std::move(extension),
                                   std::move(awsAccessKey), std::move(awsSecretKey));
    const bool uploaded = co_await std::move(upload);
    // The archive is removed whether or not the upload succeeded. The error_code overload keeps a
    // failed removal from throwing, and the result still reports the upload alone.
    std::error_code ignored;
    std::filesystem::remove(zip, ignored);
    co_return uploaded;
}

}  // namespace orv
