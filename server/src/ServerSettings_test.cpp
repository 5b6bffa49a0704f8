/*
 * Checks the order in which settings are laid over each other: built-in values, then the
 * environment, then the file. Variables are set, read into a settings object and unset again
 * straight away, since the environment is shared by the whole test process. Files are written to a
 * temporary folder and merged over that object. The last test feeds in files that must be refused.
 */
#include "server/ServerSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "testing/TempDir.h"

namespace orv::server {
namespace {

TEST(ServerSettingsTest, FileMembersReplaceTheEnvironment) {
    setenv("ORVANTA_ADMIN_TOKEN", "from-env", 1);
    setenv("ORVANTA_OFFERWALL_SECRET", "env-secret", 1);
    // Clears variables that the shell running the tests may have set, so the empty value expected
    // below is reliable.
    unsetenv("ORVANTA_UPLOAD_ACCESS_KEY_ID");
    unsetenv("ORVANTA_UPLOAD_SECRET_ACCESS_KEY");
    const ServerSettings env = ServerSettings::FromEnvironment();
    // The settings hold their own copies of the strings, so unsetting the variables does not
    // change `env`.
    unsetenv("ORVANTA_ADMIN_TOKEN");
    unsetenv("ORVANTA_OFFERWALL_SECRET");
    EXPECT_EQ(env.adminToken, "from-env");
    EXPECT_EQ(env.offerwallSecret, "env-secret");
    EXPECT_EQ(env.uploadAccessKeyId, "");

    orv::testing::TempDir dir;
    const auto file = dir.Path() / "settings.json";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read. "other" is an unknown key that must be ignored, and "0" checks that a number may
    // be given as text.
    std::ofstream(file) << R"({"admin_token": "from-file", "upload_access_key_id": "AK", "other": 1,
                               "max_files": 3, "jackpot_claim_interval": "0"})";
    const ServerSettings merged = ServerSettings::MergeFile(env, file);
    EXPECT_EQ(merged.maxFiles, 3u);
    EXPECT_EQ(merged.jackpotClaimInterval, 0u);
    // Set by neither source, so the built-in value remains.
    EXPECT_EQ(merged.maxItemBytes, ServerSettings{}.maxItemBytes);
    EXPECT_EQ(merged.adminToken, "from-file");
    // Absent from the file, so the environment's value survives the merge.
    EXPECT_EQ(merged.offerwallSecret, "env-secret");
    EXPECT_EQ(merged.uploadAccessKeyId, "AK");
}

TEST(ServerSettingsTest, HttpLimitsComeFromTheEnvironmentAndTheFile) {
    setenv("ORVANTA_MAX_CONNECTIONS", "500", 1);
    // 0 must arrive as a real value, not be taken for "unset"; the built-in value is 60.
    setenv("ORVANTA_SIGN_INS_PER_MINUTE", "0", 1);
    const HttpLimits env = HttpLimits::FromEnvironment();
    unsetenv("ORVANTA_MAX_CONNECTIONS");
    unsetenv("ORVANTA_SIGN_INS_PER_MINUTE");
    EXPECT_EQ(env.maxConnections, 500);
    EXPECT_EQ(env.signInsPerMinute, 0);
    EXPECT_EQ(env.playerRequestsPerSecond, HttpLimits{}.playerRequestsPerSecond);

    orv::testing::TempDir dir;
    const auto file = dir.Path() / "settings.json";
    std::ofstream(file) << R"({"max_connections": 20, "player_requests_per_second": "3"})";
    const HttpLimits merged = HttpLimits::MergeFile(env, file);
    EXPECT_EQ(merged.maxConnections, 20);
    EXPECT_EQ(merged.playerRequestsPerSecond, 3);
    EXPECT_EQ(merged.signInsPerMinute, 0);

    // A sign is refused by the unsigned parser, so -1 throws instead of turning into a huge
    // number.
    setenv("ORVANTA_HTTP_THREADS", "-1", 1);
    EXPECT_THROW(HttpLimits::FromEnvironment(), std::runtime_error);
    unsetenv("ORVANTA_HTTP_THREADS");
}

TEST(ServerSettingsTest, UnusableFilesAreErrors) {
    orv::testing::TempDir dir;
    const auto file = dir.Path() / "settings.json";
    EXPECT_THROW(ServerSettings::MergeFile({}, file), std::runtime_error);  // missing
    // Each text fails at a different check: not JSON, not an object, a number for a text setting,
    // a negative number, trailing letters, a fraction.
    for (const char* text : {"not json", "[1]", R"({"admin_token": 5})", R"({"max_files": -1})",
                             R"({"max_files": "12k"})", R"({"max_file_bytes": 1.5})"}) {
        // Opening the stream truncates the file, so each round sees only its own text.
        std::ofstream(file) << text;
        EXPECT_THROW(ServerSettings::MergeFile({}, file), std::runtime_error) << text;
    }
    // The HTTP limits take another path: 2.5 is turned into empty text first, while "soon" reaches
    // the parser as it is.
    for (const char* text : {R"({"max_connections": 2.5})", R"({"idle_timeout_seconds": "soon"})"}) {
        std::ofstream(file) << text;
        EXPECT_THROW(HttpLimits::MergeFile({}, file), std::runtime_error) << text;
    }
}

}  // namespace
}  // namespace orv::server
