/*
 * Sends uploads end to end: the embedded backend signs a request, the uploader sends it to a local
 * store process, and the test reads the stored object back. The fixture starts the store first and
 * then the game, and waits for the login data before a test asks for a signature. The tests cover
 * a plain upload, the zipped logs, and requests that the store must refuse. Signer, uploader and
 * store share one bucket name, and signer and store one credential, so a refusal comes from what a
 * test changed.
 */
#include "online/ObjectStoreUpload.h"

#include <gtest/gtest.h>

#include <fstream>

#include "online/BackendHandler.h"
#include "server/UploadPresigner.h"
#include "server/embedded/EmbeddedCloud.h"
#include "telemetry/FileArchiver.h"
#include "telemetry/OrvLogger.h"
#include "testing/ObjectStoreProcess.h"
#include "testing/Prerequisite.h"
#include "testing/Shell.h"
#include "testing/TaskRunner.h"
#include "testing/online/StartupFixture.h"

namespace orv {
namespace {

using testing::ObjectStoreProcess;

// A signed-in game on the embedded backend whose uploads the server signs for a real local
// object store (s3rver), on the wall clock: the store checks expiry against it.
class ObjectStoreUploadTest : public testing::StartupTest {
protected:
    static constexpr const char* kBucket = "orvanta-logs";

    void SetUp() override {
        StartupTest::SetUp();
        const std::string reason = ObjectStoreProcess::Unavailable();
        ORV_REQUIRE(reason.empty(), reason);
        const std::string failure = store_.Start();
        ASSERT_EQ(failure, "");
        platform::Clock::UseSystemTime();
        Start();
        // Signing goes through the backend and the key starts with the player's ID, so the tests
        // cannot begin before the sign-in is done.
        ASSERT_TRUE(AdvanceUntil([&] { return loginDataLoaded > 0; }, 10));
    }
    // The server signs with the credential that the store process checks against; if the two
    // differed, the store would refuse the untouched uploads as well.
    std::unique_ptr<platform::CloudService> MakeCloud(platform::Preferences& preferences) override {
        server::ServerSettings settings = platform::EmbeddedServiceSettings();
        settings.uploadAccessKeyId = ObjectStoreProcess::kCredential;
        settings.uploadSecretAccessKey = ObjectStoreProcess::kCredential;
        settings.uploadBucket = kBucket;
        return std::make_unique<platform::EmbeddedCloud>(
            preferences, platform::EmbeddedCloudOptions{.database = database, .settings = settings});
    }

    // The upload the backend signs for `fileName`.zip, or nothing.
    std::optional<PresignedUpload> Signed(const std::string& fileName) {
        std::optional<PresignedUpload> upload;
        // Tells an answer without an upload from no answer at all: upload is empty in both cases,
        // but the second also fails the expectation below.
        bool answered = false;
        runtime.Start(BackendHandler::Instance().GetAWSData(fileName, "zip",
                                                            [&](std::optional<PresignedUpload> answer) {
                                                                upload = std::move(answer);
                                                                answered = true;
                                                            }),
                      "test");
        EXPECT_TRUE(AdvanceUntil([&] { return answered; }, 10));
        return upload;
    }

    // dir comes from the base fixture, so it is built before the store that keeps its files there
    // and destroyed after it.
    ObjectStoreProcess store_{std::string(ORV_S3RVER_DIR), dir.Path() / "store", kBucket};
};

TEST_F(ObjectStoreUploadTest, SignedUploadStoresTheBytesUnderThePlayersPrefix) {
    AWSUploader uploader({kBucket, store_.Endpoint()});
    ObjectStoreUpload uploads(uploader);
    const auto upload = Signed("device-1");
    ASSERT_TRUE(upload);
    EXPECT_TRUE(upload->key.starts_with(cloud->PlayerId() + "/device-1-")) << upload->key;
    EXPECT_TRUE(upload->query.starts_with("AWSAccessKeyId=S3RVER&Expires=")) << upload->query;
    // The length is given because the text holds a zero byte: 9 characters, the zero and 0xFF make
    // 11. Built without it, the string would end after "zip bytes" and binary content would go
    // untested.
    const std::string bytes("zip bytes\0\xff", 11);
    EXPECT_TRUE(testing::RunToEnd(runtime, uploads.UploadBytes(bytes, *upload)).value_or(false));
    EXPECT_EQ(store_.Object(upload->key), bytes);
}

TEST_F(ObjectStoreUploadTest, LogArchiveIsUploadedFreshAndRemoved) {
    AWSUploader uploader({kBucket, store_.Endpoint()});
    ObjectStoreUpload uploads(uploader);
    // The logger is created before the line is written, so that its daily file receives the line
    // that the archive is searched for below.
    OrvLogger logger(dir.Path() / "logs");
    platform::Log::Line("uploaded line");
    const auto upload = Signed("test-device");
    ASSERT_TRUE(upload);
    EXPECT_TRUE(testing::RunToEnd(runtime, uploads.UploadLogArchive(*upload)).value_or(false));
    // The local archive is gone after the upload, so the content check has to work on the copy
    // fetched from the store.
    EXPECT_FALSE(std::filesystem::exists(logger.zipLocation()));
    const auto object = store_.Object(upload->key);
    ASSERT_TRUE(object);
    const std::filesystem::path copy = dir.Path() / "copy.zip";
    // The unnamed stream closes with this statement, so the copy is complete when unzip opens it.
    // Binary mode keeps the bytes as they are.
    std::ofstream(copy, std::ios::binary) << *object;
    // With -p, unzip prints the named entry to its output instead of writing a file. The entry is
    // looked up by the log's bare file name, without its folder.
    const testing::Shell::Result day = testing::Shell::Run(
        "unzip -p -P " + FileArchiver::ArchivePassword() + " " + testing::Shell::Quote(copy.string()) + " " +
        logger.currentLogFilePath().filename().string());
    EXPECT_EQ(day.status, 0);
    EXPECT_NE(day.output.find("] [Log] uploaded line\n"), std::string::npos) << day.output;
}

TEST_F(ObjectStoreUploadTest, TamperedExpiredOrForeignUploadsAreRefusedByTheStore) {
    AWSUploader uploader({kBucket, store_.Endpoint()});
    ObjectStoreUpload uploads(uploader);
    const auto send = [&](PresignedUpload upload) {
        // A task that gives no result counts as accepted here, so that it fails the EXPECT_FALSE
        // checks instead of passing as a refusal.
        return testing::RunToEnd(runtime, uploads.UploadBytes("bytes", std::move(upload))).value_or(true);
    };
    const auto upload = Signed("device-1");
    ASSERT_TRUE(upload);
    const std::string expiresField = "&Expires=";
    // Index of the first digit of the expiry. A query that starts with
    // "AWSAccessKeyId=S3RVER&Expires=" has the field at 21, and 9 characters more give 30. stoll
    // then stops at the first character that is not a digit.
    const size_t expiresAt = upload->query.find(expiresField) + expiresField.size();
    const int64_t expires = std::stoll(upload->query.substr(expiresAt));

    // Another player's prefix with this signature, a later expiry, a signature of another
    // secret: the store refuses each, and stores nothing.
    const std::string other = "0123456789abcdef0123456789abcdef/device-1-1.zip";
    PresignedUpload longer = *upload;
    // Replaces just the digits; the signature is still the one made for the earlier expiry.
    longer.query.replace(expiresAt, std::to_string(expires).size(), std::to_string(expires + 3600));
    const server::UploadPresigner wrongSecret(kBucket, ObjectStoreProcess::kCredential, "not-the-secret");
    // Each request changes one thing: the key, the expiry or the signing secret. The third keeps
    // the original key and expiry, so its signature alone is wrong.
    for (const PresignedUpload& forged : {PresignedUpload{other, upload->query}, longer,
                                          PresignedUpload{upload->key, wrongSecret.Query(upload->key, expires)}}) {
        EXPECT_FALSE(send(forged)) << forged.key << "?" << forged.query;
        EXPECT_FALSE(store_.Object(forged.key));
    }
    EXPECT_TRUE(log.Contains("HTTP 403 SignatureDoesNotMatch"));

    // An upload signed ten minutes ago has expired.
    platform::Clock::SetFixed(platform::Clock::NowUnixSeconds() - 600);
    // Signed while the clock stands 600 seconds back. The check holds as long as signed uploads
    // live for less than that; with a longer lifetime this one would still be accepted.
    const auto old = Signed("device-2");
    platform::Clock::UseSystemTime();
    ASSERT_TRUE(old);
    EXPECT_FALSE(send(*old));
    // The signature itself is intact, so the store answers with another error than for the forged
    // requests above.
    EXPECT_TRUE(log.Contains("HTTP 403 AccessDenied"));
    EXPECT_FALSE(store_.Object(old->key));

    // The untouched upload still works, and no secret reached the log.
    EXPECT_TRUE(send(*upload));
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find("not-the-secret"), std::string::npos) << line;
}

}  // namespace
}  // namespace orv
