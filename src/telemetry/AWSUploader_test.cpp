#include "telemetry/AWSUploader.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/time/Clock.h"
#include "telemetry/FileArchiver.h"
#include "telemetry/OrvLogger.h"
#include "testing/ChildProcess.h"
#include "testing/LogCapture.h"
#include "testing/Prerequisite.h"
#include "testing/Shell.h"
#include "testing/TaskRunner.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using platform::Log;
using testing::Shell;

// 2025-01-06 09:05:03 UTC, a Monday.
constexpr int64_t kMonday = 1736154303;

std::string Header(const platform::HttpRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
        if (key == name) return value;
    }
    return "<absent>";
}

TEST(AWSUploaderTest, KeyDateAndSignatureFollowSignatureVersionTwo) {
    EXPECT_EQ(AWSUploader::ObjectKey("abc", "zip", 1700000000), "abc-1700000000.zip");

    // Day and month names stay English under a German locale, built for the test from the
    // locale sources (the locales package) into a temporary folder.
    testing::TempDir locales;
    const Shell::Result built = Shell::Run("localedef -i de_DE -f UTF-8 " +
                                           Shell::Quote((locales.Path() / "de_DE.UTF-8").string()) + " 2>&1");
    ASSERT_EQ(built.status, 0) << "localedef failed: " << built.output;
    ::setenv("LOCPATH", locales.Path().c_str(), 1);
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const std::time_t monday = kMonday;
    std::tm utc{};
    ::gmtime_r(&monday, &utc);
    char german[32];
    std::strftime(german, sizeof german, "%a, %b", &utc);
    EXPECT_STREQ(german, "Mo, Jan");
    EXPECT_EQ(AWSUploader::RequestDate(kMonday), "Mon, 06 Jan 2025 09:05:03 GMT");
    EXPECT_EQ(AWSUploader::RequestDate(1700000000), "Tue, 14 Nov 2023 22:13:20 GMT");
    std::setlocale(LC_ALL, previous.c_str());
    ::unsetenv("LOCPATH");

    const std::string toSign = AWSUploader::StringToSign("Mon, 06 Jan 2025 09:05:03 GMT", "orvanta-logs",
                                                         "abc-1736154303.zip");
    EXPECT_EQ(toSign, "PUT\n\n\n\nx-amz-date:Mon, 06 Jan 2025 09:05:03 GMT\n/orvanta-logs/abc-1736154303.zip");
    EXPECT_EQ(AWSUploader::Signature("wJalrXUtnFEMI/K7MDENG", toSign), "rTbYlOORBU0ES13iuBG0bWIUtoI=");
}

TEST(AWSUploaderTest, RequestIsOneSignedPutToTheVirtualHostedOrPathStyleUrl) {
    struct Case {
        const char* endpoint;
        const char* url;
    };
    for (const Case& c : {Case{"s3.amazonaws.com", "https://orvanta-logs.s3.amazonaws.com/abc-1736154303.zip"},
                          Case{"http://127.0.0.1:4568/", "http://127.0.0.1:4568/orvanta-logs/abc-1736154303.zip"},
                          Case{"store.lan:9000", "https://store.lan:9000/orvanta-logs/abc-1736154303.zip"}}) {
        AWSUploader uploader({"orvanta-logs", c.endpoint});
        const auto request = uploader.BuildRequest("bytes", "abc-1736154303.zip", "AKID", "wJalrXUtnFEMI/K7MDENG", kMonday);
        EXPECT_EQ(request.method, "PUT");
        EXPECT_EQ(request.url, c.url);
        EXPECT_EQ(request.body, "bytes");
        EXPECT_EQ(Header(request, "Authorization"), "AWS AKID:rTbYlOORBU0ES13iuBG0bWIUtoI=");
        EXPECT_EQ(Header(request, "x-amz-date"), "Mon, 06 Jan 2025 09:05:03 GMT");
        EXPECT_EQ(Header(request, "Content-Type"), "") << "an empty value removes the header";
    }
    // A file name cannot leave its key: it is percent-encoded, and signed as sent.
    AWSUploader uploader({"b", "s3.amazonaws.com"});
    const auto request = uploader.BuildRequest("", "../x y-1.zip", "AKID", "s", kMonday);
    EXPECT_EQ(request.url, "https://b.s3.amazonaws.com/..%2Fx%20y-1.zip");
}

TEST(AWSUploaderTest, MissingBucketOrCredentialsRefuseTheUploadWithALogLine) {
    Log::SetStderrEnabled(false);
    platform::Runtime runtime;
    testing::LogCapture capture;
    AWSUploader unconfigured({"", "s3.amazonaws.com"});
    EXPECT_EQ(testing::RunToEnd(runtime, unconfigured.UploadFileToAWS3("x", "abc", "zip", "AKID", "secret")), false);
    EXPECT_TRUE(capture.Contains("No upload bucket is configured"));
    AWSUploader uploader({"orvanta-logs", "http://127.0.0.1:9"});
    EXPECT_EQ(testing::RunToEnd(runtime, uploader.UploadFileToAWS3("x", "abc", "zip", "", "")), false);
    EXPECT_TRUE(capture.Contains("No upload credentials"));
    EXPECT_EQ(testing::RunToEnd(runtime, uploader.UploadFileToAWS3("x", "abc", "zip", "AKID", "secret")), false)
        << "nothing listens on port 9";
    Log::SetStderrEnabled(true);
}

// Only a 2xx answer is a stored upload; the statuses just outside (300, 400, 500) and an
// unusual success (299) are where a slip in the range would show.
TEST(AWSUploaderTest, OnlyTwoHundredsCountAsStored) {
    Log::SetStderrEnabled(false);
    httplib::Server store;
    store.Put(R"(/b/s(\d+)-.*)", [](const httplib::Request& request, httplib::Response& response) {
        response.status = std::stoi(request.matches[1].str());
        if (response.status >= 300) response.set_content("<Error><Code>Refused</Code></Error>", "application/xml");
    });
    const int port = store.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { store.listen_after_bind(); });
    while (!store.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        platform::Runtime runtime;
        testing::LogCapture capture;
        AWSUploader uploader({"b", "http://127.0.0.1:" + std::to_string(port)});
        for (const auto& [status, stored] : {std::pair{200, true}, std::pair{201, true}, std::pair{299, true},
                                             std::pair{300, false}, std::pair{400, false}, std::pair{403, false},
                                             std::pair{500, false}, std::pair{503, false}}) {
            SCOPED_TRACE(status);
            capture.Clear();
            EXPECT_EQ(testing::RunToEnd(runtime, uploader.UploadFileToAWS3("x", "s" + std::to_string(status), "zip",
                                                                           "AKID", "secret")),
                      stored);
            EXPECT_EQ(capture.Contains("HTTP " + std::to_string(status) + " Refused"), !stored);
        }
    }
    store.stop();
    serving.join();
    Log::SetStderrEnabled(true);
}

// A local S3-compatible store (s3rver on Node.js) that checks signature version 2 with the
// access key and secret "S3RVER".
class ObjectStoreTest : public ::testing::Test {
protected:
    static constexpr const char* kBucket = "orvanta-logs";

    void SetUp() override {
        Log::SetStderrEnabled(false);
        const Shell::Result node = Shell::Run("command -v node");
        ORV_REQUIRE(node.status == 0, "Node.js is not installed: the object-store upload test needs it");
        const Shell::Result install =
            Shell::Run("bash " + Shell::Quote(std::string(ORV_SOURCE_DIR) + "/tools/s3rver/install.sh") + " " +
                       Shell::Quote(ORV_S3RVER_DIR) + " 2>&1");
        ASSERT_EQ(install.status, 0) << "installing s3rver from tools/s3rver/package-lock.json failed: "
                                     << install.output;
        std::string nodePath = node.output.substr(0, node.output.find('\n'));
        store_ = std::make_unique<testing::ChildProcess>(std::vector<std::string>{
            nodePath, std::string(ORV_S3RVER_DIR) + "/serve.js", (dir_.Path() / "store").string(), kBucket});
        const std::string line = store_->ReadLine(std::chrono::seconds(30));
        ASSERT_TRUE(line.starts_with("listening ")) << "s3rver did not start: " << line;
        endpoint_ = "http://127.0.0.1:" + line.substr(10);
    }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // The bytes of the one stored object whose key starts with `prefix`.
    std::string Stored(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_.Path() / "store" / kBucket)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix) && name.ends_with("._S3rver_object")) found.push_back(entry.path());
        }
        EXPECT_EQ(found.size(), 1u) << prefix;
        if (found.empty()) return {};
        std::ifstream in(found.front(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    testing::TempDir dir_;
    std::unique_ptr<testing::ChildProcess> store_;
    std::string endpoint_;
    platform::Runtime runtime_;
};

TEST_F(ObjectStoreTest, ArchiveIsStoredByteForByteAndAWrongSecretIsRefused) {
    OrvLogger logger(dir_.Path() / "data");
    Log::Line("a line for the archive");
    const std::string archive = logger.ArchiveLogs();
    AWSUploader uploader({kBucket, endpoint_});

    const auto stored = testing::RunToEnd(runtime_, uploader.UploadFileToAWS3(archive, "abc", "zip", "S3RVER", "S3RVER"));
    EXPECT_EQ(stored, true);
    EXPECT_TRUE(Stored("abc-") == archive) << "stored object differs from the archive";

    testing::LogCapture capture;
    const auto refused = testing::RunToEnd(runtime_, uploader.UploadFileToAWS3(archive, "bad", "zip", "S3RVER", "wrong"));
    EXPECT_EQ(refused, false);
    EXPECT_TRUE(capture.Contains("HTTP 403 SignatureDoesNotMatch"));
    EXPECT_FALSE(capture.Contains("wrong")) << "the secret never reaches the log";
}

TEST_F(ObjectStoreTest, UploadLogsSendsAFreshArchiveAndRemovesIt) {
    OrvLogger logger(dir_.Path() / "data");
    Log::Line("uploaded line");
    AWSUploader uploader({kBucket, endpoint_});
    EXPECT_EQ(testing::RunToEnd(runtime_, uploader.UploadLogs("device-1", "zip", "S3RVER", "S3RVER")), true);
    EXPECT_FALSE(fs::exists(logger.zipLocation()));
    const std::string object = Stored("device-1-");
    const fs::path copy = dir_.Path() / "copy.zip";
    std::ofstream(copy, std::ios::binary) << object;
    const Shell::Result day = Shell::Run("unzip -p -P " + FileArchiver::ArchivePassword() + " " +
                                         Shell::Quote(copy.string()) + " " + logger.currentLogFilePath().filename().string());
    EXPECT_EQ(day.status, 0);
    EXPECT_NE(day.output.find("] [Log] uploaded line\n"), std::string::npos) << day.output;
}

}  // namespace
}  // namespace orv
