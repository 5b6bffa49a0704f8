/*
 * Checks the crash reporter from breadcrumb to cloud storage. The first test fills the ring in
 * this process. The second kills a helper process with a real signal, then plays the next start
 * here: it takes over the crash file, fails to send it while signed out, and sends it after
 * signing in. The third does the same with a prepared file far above the size limit. Both cloud
 * tests open the database a second time through GameService to see what was really stored.
 */
#include "platform/sdk/CrashReporter.h"

#include <csignal>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/Runtime.h"
#include "server/GameService.h"
#include "server/embedded/EmbeddedCloud.h"
#include "testing/ChildProcess.h"
#include "testing/LogCapture.h"
#include "testing/TaskRunner.h"
#include "testing/TempDir.h"

namespace orv::platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes exact for the
// comparisons with the logged and stored report.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CrashReporterTest, BreadcrumbsKeepTheNewestWithinTheirBounds) {
    // Together with the long breadcrumb below this adds 71, so the 64 kept are numbers 7 to 69 and
    // the long one. Breadcrumbs left by earlier code in the process are pushed out as well.
    for (int i = 0; i < 70; ++i) CrashReporter::AddBreadcrumb("crumb " + std::to_string(i));
    CrashReporter::AddBreadcrumb(std::string(1000, 'x'));
    const auto crumbs = CrashReporter::Breadcrumbs();
    ASSERT_EQ(crumbs.size(), CrashReporter::kBreadcrumbCount);
    EXPECT_EQ(crumbs.front(), "crumb 7");
    EXPECT_EQ(crumbs[crumbs.size() - 2], "crumb 69");
    EXPECT_EQ(crumbs.back(), std::string(CrashReporter::kBreadcrumbBytes, 'x'));
}

// Initialize is awaited before signing in. The result is there so that callers can assert that the
// task ran to its end.
Task<bool> SignIn(CloudService& cloud) {
    auto initialize = cloud.Initialize();
    co_await std::move(initialize);
    auto signIn = cloud.SignInAnonymously();
    co_await std::move(signIn);
    co_return true;
}

TEST(CrashReporterTest, FatalSignalLeavesAReportThatTheNextStartLogsAndStoresInTheCloud) {
    Log::SetStderrEnabled(false);
    testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    {
        // The signal has to hit another process, since it would end the test run here. The data
        // folder does not exist yet; Install in the child creates it.
        testing::ChildProcess child({ORV_CRASH_CHILD, data.string(), "[BackendHandler] signed in", "round started"});
        // The child prints this after installing the handlers and adding its breadcrumbs, so the
        // signal cannot arrive too early.
        ASSERT_EQ(child.ReadLine(), "ready");
        child.Signal(SIGSEGV);
        EXPECT_EQ(child.Wait(), -1) << "the signal still ends the process";
    }
    // Read before Install below, which renames the file.
    const std::string report = Read(data / CrashReporter::kCrashFileName);
    EXPECT_TRUE(report.starts_with("Fatal signal 11 (SIGSEGV) at Unix time ")) << report;
    // One search covers the heading, the order of the breadcrumbs and the line break after each.
    EXPECT_NE(report.find("Breadcrumbs, oldest first:\n[BackendHandler] signed in\nround started\n"), std::string::npos)
        << report;

    // The next start.
    testing::LogCapture capture;
    CrashReporter::Install(data);
    // Only the takeover of the old file is wanted here, so the handlers are removed again at once.
    CrashReporter::Uninstall();
    EXPECT_TRUE(capture.Contains("The previous run crashed:\n" + report));
    EXPECT_FALSE(fs::exists(data / CrashReporter::kCrashFileName));
    const auto pending = CrashReporter::PendingReports(data);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(Read(pending.front()), report);

    Runtime runtime;
    Preferences preferences(dir.Path() / "preferences.json");
    EmbeddedCloud cloud(preferences, EmbeddedCloudOptions{.database = dir.Path() / "cloud.db"});
    // Not signed in: the report stays for a later run.
    EXPECT_EQ(testing::RunToEnd(runtime, CrashReporter::SendPendingReports(cloud, data)), size_t{0});
    // The failed store must leave the file in place, because the next send needs it.
    EXPECT_EQ(CrashReporter::PendingReports(data).size(), 1u);

    ASSERT_EQ(testing::RunToEnd(runtime, SignIn(cloud)), true);
    EXPECT_EQ(testing::RunToEnd(runtime, CrashReporter::SendPendingReports(cloud, data)), size_t{1});
    EXPECT_TRUE(CrashReporter::PendingReports(data).empty());
    server::GameServiceOptions options;
    options.database = dir.Path() / "cloud.db";
    const Json shown = server::GameService(options).ShowPlayer(cloud.PlayerId());
    ASSERT_EQ(shown["files"].size(), 1u) << shown.dump();
    EXPECT_EQ(shown["files"][0]["name"], pending.front().filename().string());
    // The report is far below kMaxReportBytes, so it is stored whole.
    EXPECT_EQ(shown["files"][0]["size"], report.size());
    Log::SetStderrEnabled(true);
}

TEST(CrashReporterTest, HugeCrashFileIsLoggedAndStoredAsItsTail) {
    Log::SetStderrEnabled(false);
    testing::TempDir dir;
    const fs::path data = dir.Path() / "data";
    // The file is written directly here, with no child process to create the folder.
    fs::create_directories(data);
    {
        // 100 MB, sparse but for its last line.
        std::ofstream out(data / CrashReporter::kCrashFileName, std::ios::binary);
        // Seeking past the end before writing leaves a hole, so the file is 100,000,016 bytes long
        // but takes little disk space.
        out.seekp(100'000'000);
        out << "last breadcrumb\n";
    }
    testing::LogCapture capture;
    CrashReporter::Install(data);
    CrashReporter::Uninstall();
    const auto pending = CrashReporter::PendingReports(data);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(capture.Contains("last breadcrumb\n"));
    // The limit is 65,536 bytes of report plus 100 for the text around it; the tag and the heading
    // take 42 of those.
    for (const auto& message : capture.Messages()) EXPECT_LE(message.size(), CrashReporter::kMaxReportBytes + 100);

    Runtime runtime;
    Preferences preferences(dir.Path() / "preferences.json");
    EmbeddedCloud cloud(preferences, EmbeddedCloudOptions{.database = dir.Path() / "cloud.db"});
    ASSERT_EQ(testing::RunToEnd(runtime, SignIn(cloud)), true);
    EXPECT_EQ(testing::RunToEnd(runtime, CrashReporter::SendPendingReports(cloud, data)), size_t{1});
    server::GameServiceOptions options;
    options.database = dir.Path() / "cloud.db";
    const Json shown = server::GameService(options).ShowPlayer(cloud.PlayerId());
    ASSERT_EQ(shown["files"].size(), 1u) << shown.dump();
    // The file is larger than the limit, so the stored size must be exactly the limit.
    EXPECT_EQ(shown["files"][0]["size"], CrashReporter::kMaxReportBytes);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace orv::platform
