/*
 * Tests packing on real files, partly through the logger and partly by calling the archiver
 * directly. The archive is opened with the unzip command, so the tests need that tool and show
 * that an independent program can read the result.
 */
#include "telemetry/FileArchiver.h"

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "telemetry/OrvLogger.h"
#include "testing/LogCapture.h"
#include "testing/Shell.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using testing::Shell;

class FileArchiverTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetStderrEnabled(false); }
    void TearDown() override { platform::Log::SetStderrEnabled(true); }

    // Daily files named for 2025-01-01 onwards; the last-write times run the other way round
    // from the names, so the selection cannot be by name.
    void WriteDays(const fs::path& folder, int count) {
        fs::create_directories(folder);
        const auto now = fs::file_time_type::clock::now();
        for (int day = 1; day <= count; ++day) {
            const fs::path file = folder / ("2025-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ".txt");
            // The temporary stream is closed at the end of this statement, before the write time
            // is set; a later flush would replace that time with the current one.
            std::ofstream(file) << "[10:00:00] [Log] day " << day << "\n";
            // Day 1 is one day old and day 10 ten days old, so a higher number means an older
            // file.
            fs::last_write_time(file, now - std::chrono::hours(24 * day));
        }
    }

    testing::TempDir dir_;
};

TEST_F(FileArchiverTest, ArchiveHoldsTheSevenNewestFilesAndOpensOnlyWithThePassword) {
    // The folder may hold nothing but the files written below: one more file with a newer time
    // would push day 7 out of the seven.
    OrvLogger logger(dir_.Path());
    logger.Disable();
    WriteDays(logger.logDirectoryPath(), 10);
    const std::string bytes = logger.ArchiveLogs();
    EXPECT_TRUE(bytes.starts_with("PK"));
    EXPECT_FALSE(fs::exists(dir_.Path() / "Temp"));
    ASSERT_TRUE(fs::exists(logger.zipLocation()));
    EXPECT_EQ(logger.zipLocation().filename(), "ArchivedLogs.zip");

    const std::string zip = Shell::Quote(logger.zipLocation().string());
    // -Z1 prints bare entry names, one to a line, in archive order. Of ten files the newest seven
    // are days 1 to 7; a choice by the latest names would have given days 4 to 10.
    const Shell::Result listing = Shell::Run("unzip -Z1 " + zip);
    ASSERT_EQ(listing.status, 0);
    EXPECT_EQ(listing.output,
              "2025-01-01.txt\n2025-01-02.txt\n2025-01-03.txt\n2025-01-04.txt\n2025-01-05.txt\n2025-01-06.txt\n"
              "2025-01-07.txt\n");
    const std::string password = FileArchiver::ArchivePassword();
    EXPECT_EQ(password.size(), 8u);
    const Shell::Result day = Shell::Run("unzip -p -P " + password + " " + zip + " 2025-01-07.txt");
    EXPECT_EQ(day.status, 0);
    EXPECT_EQ(day.output, "[10:00:00] [Log] day 7\n");
    // Without -P the encrypted entry cannot be extracted, so the status must not be zero. The
    // redirect leaves standard input empty, so that the test does not take input from the console.
    EXPECT_NE(Shell::Run("unzip -p " + zip + " 2025-01-07.txt < /dev/null").status, 0);

    logger.DeleteArchivedLogs();
    EXPECT_FALSE(fs::exists(logger.zipLocation()));
}

TEST_F(FileArchiverTest, NoFolderOrNoFilesGivesNoArchiveAndTheCallerAnError) {
    OrvLogger logger(dir_.Path());
    logger.Disable();
    testing::LogCapture capture;
    // ProcessFolder itself reports an empty folder with false; it is ArchiveLogs that turns this
    // into an exception for its caller.
    EXPECT_THROW((void)logger.ArchiveLogs(), std::runtime_error);
    EXPECT_TRUE(capture.Contains("No files found in the source folder."));
    EXPECT_FALSE(fs::exists(logger.zipLocation()));

    EXPECT_FALSE(FileArchiver::ProcessFolder(dir_.Path() / "missing", dir_.Path() / "Temp", dir_.Path() / "a.zip"));
    EXPECT_TRUE(capture.Contains("Source folder does not exist: " + (dir_.Path() / "missing").string()));

    // A staging folder that cannot be made (a file is in the way) is an error; nothing is zipped.
    WriteDays(dir_.Path() / "src", 2);
    std::ofstream(dir_.Path() / "blocked") << "x";
    // create_directories fails on the plain file named "blocked" and throws; ProcessFolder catches
    // that and returns false before it reaches the zip step.
    EXPECT_FALSE(FileArchiver::ProcessFolder(dir_.Path() / "src", dir_.Path() / "blocked", dir_.Path() / "a.zip"));
    EXPECT_TRUE(capture.Contains("An error occurred: "));
    EXPECT_FALSE(fs::exists(dir_.Path() / "a.zip"));
}

}  // namespace
}  // namespace orv
