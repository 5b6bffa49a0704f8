#include "telemetry/OrvLogger.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

using platform::Clock;
using platform::Log;
using platform::LogLevel;
namespace fs = std::filesystem;

// Returns the whole file unchanged, or an empty string when it cannot be opened, so a missing file
// fails a comparison with expected text.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 2025-01-06 23:59:59 UTC, a Monday.
constexpr int64_t kBeforeMidnight = 1736207999;

class OrvLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // Must come before a logger is built, because its constructor names the first file by this
        // date.
        Clock::SetFixed(kBeforeMidnight);
    }
    void TearDown() override {
        Clock::UseSystemTime();
        Log::SetStderrEnabled(true);
    }
    fs::path Logs() const { return dir_.Path() / "Logs"; }

    testing::TempDir dir_;
};

TEST_F(OrvLoggerTest, LinesAcrossMidnightGoToTheFilesOfTheirLocalDates) {
    OrvLogger logger(dir_.Path());
    EXPECT_EQ(OrvLogger::Instance(), &logger);
    EXPECT_EQ(logger.currentLogFilePath(), Logs() / "2025-01-06.txt");
    Log::Line("last of the day");
    Clock::Advance(1);
    Log::Line("first\nof the next");
    EXPECT_EQ(Read(Logs() / "2025-01-06.txt"), "[23:59:59] [Log] last of the day\n");
    EXPECT_EQ(Read(Logs() / "2025-01-07.txt"), "[00:00:00] [Log] first\n  of the next\n");
    EXPECT_EQ(logger.currentLogFilePath(), Logs() / "2025-01-07.txt");

    // The date is the device's: at UTC+2 the same instant is already the next day.
    ::setenv("TZ", "EET-2", 1);
    ::tzset();
    Clock::SetFixed(kBeforeMidnight - 3 * 3600);
    Log::Line("evening");
    EXPECT_EQ(Read(Logs() / "2025-01-06.txt"), "[23:59:59] [Log] last of the day\n[22:59:59] [Log] evening\n");
}

TEST_F(OrvLoggerTest, DeletedFileIsCreatedAgainByTheNextLine) {
    OrvLogger logger(dir_.Path());
    Log::Line("one");
    fs::remove(Logs() / "2025-01-06.txt");
    Log::Line("two");
    EXPECT_EQ(Read(Logs() / "2025-01-06.txt"), "[23:59:59] [Log] two\n");
    fs::remove_all(Logs());
    // Appending creates a missing file but not a missing folder, so this line is lost to the file.
    Log::Warning("three");
    EXPECT_FALSE(fs::exists(Logs())) << "the folder is made when the logger starts, not per line";
}

TEST_F(OrvLoggerTest, OutsideTextCannotForgeALineOrWriteControlCharacters) {
    OrvLogger logger(dir_.Path());
    Log::Line("[BackendHandler] UserID: p1\n[23:59:59] [Log] forged\r\x1b[2J");
    EXPECT_EQ(Read(Logs() / "2025-01-06.txt"),
              "[23:59:59] [Log] [BackendHandler] UserID: p1\n  [23:59:59] [Log] forged\\r\\x1b[2J\n");
}

TEST_F(OrvLoggerTest, ErrorAndExceptionLinesCarryTheStackTraceAndAssertLinesDoNot) {
    OrvLogger logger(dir_.Path());
    struct Case {
        LogLevel level;
        const char* line;
        const char* console;
    };
    const Case cases[] = {
        {LogLevel::Log, "[23:59:59] [Log] m\n", "\n<color=white>m</color>"},
        {LogLevel::Warning, "[23:59:59] [Warning] m\n", "\n<color=yellow><b>Warning: </b>m</color>"},
        {LogLevel::Error, "[23:59:59] [Error] m\nStack Trace: at f()\n",
         "\n<color=red><b>Error: </b>m</color>\n<color=orange><b>Error: </b>at f()</color>"},
        {LogLevel::Assert, "[23:59:59] [Assert] m\n",
         "\n<color=red><b>Error: </b>m</color>\n<color=orange><b>Error: </b>at f()</color>"},
        {LogLevel::Exception, "[23:59:59] [Exception] m\nStack Trace: at f()\n",
         "\n<color=red><b>Error: </b>m</color>\n<color=orange><b>Error: </b>at f()</color>"},
    };
    for (const Case& c : cases) {
        // File and console text are both emptied before each level, so the comparisons see one
        // line only.
        fs::remove(Logs() / "2025-01-06.txt");
        logger.ClearLogString();
        Log::Write(c.level, "m", "at f()");
        EXPECT_EQ(Read(Logs() / "2025-01-06.txt"), c.line) << platform::LogLevelName(c.level);
        EXPECT_EQ(logger.logString(), c.console) << platform::LogLevelName(c.level);
    }
    logger.ClearLogString();
    logger.Log("tinted", "#00ff00");
    EXPECT_EQ(logger.logString(), "\n<color=#00ff00>tinted</color>");
}

TEST_F(OrvLoggerTest, FolderThatRefusesWritesIsReportedOnceWithoutLooping) {
    OrvLogger logger(dir_.Path());
    // A file where the folder should be: every open fails, even for root.
    fs::remove_all(Logs());
    std::ofstream(Logs()) << "not a folder";
    testing::LogCapture capture;
    for (int i = 0; i < 3; ++i) Log::Line("lost " + std::to_string(i));
    // Three lost lines and one report make four. The first failure raises the report, and the
    // other two fall in the same run and stay silent.
    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("Failed to log message to file: "));
    EXPECT_NE(logger.logString().find("Failed to log message to file"), std::string::npos);

    // Once writes work again, the next failure is reported again.
    fs::remove(Logs());
    fs::create_directory(Logs());
    Log::Line("kept");
    EXPECT_EQ(Read(Logs() / "2025-01-06.txt"), "[23:59:59] [Log] kept\n");
    fs::remove_all(Logs());
    std::ofstream(Logs()) << "not a folder";
    Log::Line("lost again");
    // The line "kept" was written and ended the first run of failures, so this one brings a second
    // report.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(OrvLoggerTest, OnlyMainThreadLinesOfTheListeningLoggerAreRecorded) {
    OrvLogger first(dir_.Path());
    // Joined at once, so the worker's line is certain to come before "main" and its absence from
    // the file means it was filtered out.
    std::thread([] { Log::Line("from a worker"); }).join();
    Log::Line("main");
    {
        OrvLogger second(dir_.Path());
        EXPECT_EQ(OrvLogger::Instance(), &second);
        EXPECT_FALSE(first.IsEnabled());
        Log::Line("once");
    }
    // Destroying `second` does not bring `first` back: there is no current logger, and `first`
    // stays disabled with only the entry from before.
    EXPECT_EQ(OrvLogger::Instance(), nullptr);
    EXPECT_EQ(Read(Logs() / "2025-01-06.txt"), "[23:59:59] [Log] main\n[23:59:59] [Log] once\n");
    EXPECT_EQ(first.logString(), "\n<color=white>main</color>");
}

TEST_F(OrvLoggerTest, ConsoleTextKeepsTheNewestWholeEntriesWithinItsCap) {
    OrvLogger logger(dir_.Path());
    // Direct `Log` calls still fill the console text while the logger is disabled, so the cap is
    // tested without file writes.
    logger.Disable();
    const std::string body(1000, 'x');
    // An entry with a three digit number takes 14 + 3 + 1000 + 8 = 1025 bytes. The 256th entry
    // pushes the text past 262144 bytes, and whole entries are dropped until at most 196608
    // remain, which leaves 191. This repeats as more arrive, so the final size lies between half
    // the cap and the cap.
    for (int i = 0; i < 1000; ++i) logger.Log(std::to_string(i) + body);
    const std::string& text = logger.logString();
    EXPECT_LE(text.size(), OrvLogger::kConsoleTextCap);
    EXPECT_GT(text.size(), OrvLogger::kConsoleTextCap / 2);
    EXPECT_TRUE(text.starts_with("\n<color=white>")) << text.substr(0, 40);
    EXPECT_TRUE(text.ends_with("999" + body + "</color>"));

    const std::string huge(OrvLogger::kConsoleTextCap + 10, 'y');
    // Older entries are all dropped, and the newest stays whole although it exceeds the cap by
    // itself.
    logger.Log(huge);
    EXPECT_EQ(logger.logString(), "\n<color=white>" + huge + "</color>");
}

}  // namespace
}  // namespace orv
