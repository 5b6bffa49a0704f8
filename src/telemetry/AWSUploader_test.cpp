/*
 * Checks the uploader in three stages: the request it builds without any network, the uploads it
 * turns down or cannot deliver, and its reading of the store's status. The last stage runs a real
 * HTTP server on a loopback port, whose reply is chosen by the key being uploaded. Tasks are
 * driven to their end by RunToEnd on a local Runtime, and log lines are checked through
 * LogCapture.
 */
#include "telemetry/AWSUploader.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "testing/LogCapture.h"
#include "testing/TaskRunner.h"

namespace orv {
namespace {

using platform::Log;

// The marker for a missing header differs from an empty value, because the Content-Type check
// needs a header that is present but empty.
std::string Header(const platform::HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
        if (key == name) return value;
    }
    return "<absent>";
}

TEST(AWSUploaderTest, RequestIsOnePutOfTheSignedKeyToTheVirtualHostedOrPathStyleUrl) {
    const PresignedUpload upload{"p1/abc-1736154303.zip", "AWSAccessKeyId=AKID&Expires=1736154603&Signature=a%2Bb%3D"};
    struct Case {
        const char* endpoint;
        const char* url;
    };
    // The second endpoint ends in a slash, which must not show up as a double slash in the URL;
    // the third has a port but no scheme and so gets https.
    for (const Case& c : {Case{"s3.amazonaws.com", "https://orvanta-logs.s3.amazonaws.com/p1/abc-1736154303.zip"},
                          Case{"http://127.0.0.1:4568/", "http://127.0.0.1:4568/orvanta-logs/p1/abc-1736154303.zip"},
                          Case{"store.lan:9000", "https://store.lan:9000/orvanta-logs/p1/abc-1736154303.zip"}}) {
        AWSUploader uploader({"orvanta-logs", c.endpoint});
        const auto request = uploader.BuildRequest("bytes", upload);
        EXPECT_EQ(request.method, "PUT");
        EXPECT_EQ(request.url, std::string(c.url) + "?" + upload.query);
        EXPECT_EQ(request.body, "bytes");
        EXPECT_EQ(Header(request, "Authorization"), "<absent>") << "the query string is the authorisation";
        EXPECT_EQ(Header(request, "Content-Type"), "") << "an empty value removes the header";
    }
    // Each segment of the key is percent-encoded, as the store signs it.
    AWSUploader uploader({"b", "s3.amazonaws.com"});
    // Left raw, the "?" would start the query early and the "#" would cut off the rest as a
    // fragment.
    EXPECT_EQ(uploader.BuildRequest("", {"p1/x y-1.zip?#", "q=1"}).url, "https://b.s3.amazonaws.com/p1/x%20y-1.zip%3F%23?q=1");
}

TEST(AWSUploaderTest, MissingBucketOrSignedUploadRefuseTheUploadWithALogLine) {
    // The errors below are expected, so they are kept off the test output; the last line turns it
    // back on.
    Log::SetStderrEnabled(false);
    platform::Runtime runtime;
    testing::LogCapture capture;
    const PresignedUpload upload{"p1/abc-1.zip", "AWSAccessKeyId=AKID&Expires=1&Signature=s"};
    AWSUploader unconfigured({"", "s3.amazonaws.com"});
    EXPECT_EQ(testing::RunToEnd(runtime, unconfigured.UploadFileToAWS3("x", upload)), false);
    EXPECT_TRUE(capture.Contains("No upload bucket is configured"));
    AWSUploader uploader({"orvanta-logs", "http://127.0.0.1:9"});
    // A key with an empty or dot segment would name another object once the URL is resolved.
    for (const PresignedUpload& unusable : {PresignedUpload{"", upload.query}, PresignedUpload{upload.key, ""},
                                            PresignedUpload{"p1/../p2/abc-1.zip", upload.query},
                                            PresignedUpload{"p1//abc-1.zip", upload.query},
                                            PresignedUpload{"./abc-1.zip", upload.query}}) {
        EXPECT_EQ(testing::RunToEnd(runtime, uploader.UploadFileToAWS3("x", unusable)), false) << unusable.key;
    }
    EXPECT_TRUE(capture.Contains("No usable signed upload"));
    // This upload passes both checks, so its false comes from the branch for a request that got no
    // response.
    EXPECT_EQ(testing::RunToEnd(runtime, uploader.UploadFileToAWS3("x", upload)), false) << "nothing listens on port 9";
    Log::SetStderrEnabled(true);
}

// Only a 2xx answer is a stored upload; the statuses just outside (300, 400, 500) and an
// unusual success (299) are where a slip in the range would show.
TEST(AWSUploaderTest, OnlyTwoHundredsCountAsStored) {
    Log::SetStderrEnabled(false);
    httplib::Server store;
    // The status is read from the key: a PUT to /b/s403-1.zip is answered with 403. Refusals carry
    // an error body like the store's.
    store.Put(R"(/b/s(\d+)-.*)", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1].str());
        if (response.status >= 300) response.set_content("<Error><Code>Refused</Code></Error>", "application/xml");
    });
    const int port = store.bind_to_any_port("127.0.0.1");
    // Asserted before the thread starts, since returning from the test with a joinable thread
    // would terminate the process.
    ASSERT_GT(port, 0);
    std::thread serving([&] { store.listen_after_bind(); });
    while (!store.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        // The inner scope destroys the uploader, and with it the worker, before the server is
        // stopped.
        platform::Runtime runtime;
        testing::LogCapture capture;
        AWSUploader uploader({"b", "http://127.0.0.1:" + std::to_string(port)});
        for (const auto& [status, stored] : {std::pair{200, true}, std::pair{201, true}, std::pair{299, true},
                                             std::pair{300, false}, std::pair{400, false}, std::pair{403, false},
                                             std::pair{500, false}, std::pair{503, false}}) {
            SCOPED_TRACE(status);
            // Without this, a line from an earlier status could satisfy the check for the current
            // one.
            capture.Clear();
            const PresignedUpload upload{"s" + std::to_string(status) + "-1.zip", "AWSAccessKeyId=AKID&Expires=1&Signature=s"};
            EXPECT_EQ(testing::RunToEnd(runtime, uploader.UploadFileToAWS3("x", upload)), stored);
            // The status is logged exactly when the upload is refused, so a stored 299 must leave
            // no "HTTP 299" line.
            EXPECT_EQ(capture.Contains("HTTP " + std::to_string(status)), !stored);
        }
    }
    // Stopping makes listen_after_bind return; until then the join would block.
    store.stop();
    serving.join();
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace orv
