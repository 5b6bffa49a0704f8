/*
 * Runs the history on real files in temporary folders and reads them back to check how many lines
 * remain, which one comes first and what follows a torn line. The record times act as labels that
 * tell which append a line came from. One test checks the JSON of a record without a file, and the
 * last blocks the path to show that a failure ends in the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "round/HandHistory.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

// Unlike HandHistory::CountLines, this also counts a last line that has no line end. `first` stays
// untouched when the file is empty.
size_t LineCount(const std::filesystem::path& path, std::string* first) {
    std::ifstream in(path);
    size_t count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        if (count == 0) *first = line;
    }
    return count;
}

TEST(HandHistoryTest, KeepsTheNewestRoundsAndTrimsOncePerSlack) {
    testing::TempDir dir;
    const auto path = dir.Path() / HandHistory::kFileName;
    HandHistory history(path);
    HandRecord record;
    // The loop ends after 10999 appends, one short of the limit, so nothing has been trimmed yet.
    for (size_t i = 1; i < HandHistory::kMaxRounds + HandHistory::kTrimSlack; ++i) {
        record.time = static_cast<int64_t>(i);
        history.Append(record);
    }
    std::string first;
    EXPECT_EQ(LineCount(path, &first), HandHistory::kMaxRounds + HandHistory::kTrimSlack - 1);
    record.time = 11000;
    history.Append(record);
    EXPECT_EQ(LineCount(path, &first), HandHistory::kMaxRounds);
    EXPECT_EQ(platform::ParseJson(first)->at("time"), 1001);

    // A second writer counts the lines already there.
    HandHistory reopened(path);
    // The new writer finds 10000 lines and makes it 10001, far from the next trim.
    reopened.Append(record);
    EXPECT_EQ(LineCount(path, &first), HandHistory::kMaxRounds + 1);
}

// A file another run left: `complete` lines {"time":1} ... and, when `torn`, a line cut short.
void WriteHistory(const std::filesystem::path& path, size_t complete, bool torn) {
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 1; i <= complete; ++i) out << "{\"time\":" << i << "}\n";
    // Broken off inside a key and without a line end, this piece neither parses as JSON nor counts
    // as a line for HandHistory.
    if (torn) out << "{\"time\":" << complete + 1 << ",\"vari";
}

TEST(HandHistoryTest, AReopenedFileCountsItsLinesBeforeTheTrim) {
    struct Case {
        size_t complete;
        bool torn;
        size_t after;  // lines after one append
        int64_t first;  // the time of the first line kept
    };
    constexpr size_t kFull = HandHistory::kMaxRounds + HandHistory::kTrimSlack;
    // kFull is 11000. The first row reaches 10999 lines and is left alone; the second reaches
    // 11000 and is cut to 10000. The third starts like the first, but the ended torn piece counts
    // as a line as well, so 10998 + 2 also reaches the limit.
    const Case cases[] = {
        {kFull - 2, false, kFull - 1, 1},
        {kFull - 1, false, HandHistory::kMaxRounds, int64_t{HandHistory::kTrimSlack} + 1},
        {kFull - 2, true, HandHistory::kMaxRounds, int64_t{HandHistory::kTrimSlack} + 1},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        const auto path = dir.Path() / HandHistory::kFileName;
        WriteHistory(path, c.complete, c.torn);
        HandRecord record;
        record.time = 20000;
        // A fresh object for each case has no count yet and must take it from the file.
        HandHistory(path).Append(record);
        std::string first;
        EXPECT_EQ(LineCount(path, &first), c.after) << c.complete << (c.torn ? " + torn" : "");
        EXPECT_EQ(platform::ParseJson(first)->at("time"), c.first) << c.complete << (c.torn ? " + torn" : "");
    }
}

TEST(HandHistoryTest, ARoundAfterATornLineStartsALineOfItsOwn) {
    testing::TempDir dir;
    testing::LogCapture log;
    // Keeps the expected warning out of the test output; LogCapture still receives it. The switch
    // is static, so it is set back at the end.
    platform::Log::SetStderrEnabled(false);
    const auto path = dir.Path() / HandHistory::kFileName;
    WriteHistory(path, 2, true);
    HandRecord record;
    record.time = 4;
    HandHistory(path).Append(record);
    record.time = 5;
    HandHistory(path).Append(record);  // a later run: the file ends a line now
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Two complete lines, the ended torn piece and two appends make five. A needless repair by the
    // second writer would add an empty sixth.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "{\"time\":3,\"vari");
    EXPECT_EQ(platform::ParseJson(lines[3])->at("time"), 4);
    EXPECT_EQ(platform::ParseJson(lines[4])->at("time"), 5);
    EXPECT_TRUE(log.Contains("was torn"));
    platform::Log::SetStderrEnabled(true);
}

TEST(HandHistoryTest, LineCarriesTheRoundAndExtraFields) {
    HandRecord record;
    record.variant = GameMode::DeucesWild;
    // Ten is written as "T" to keep rank and suit at one character each, while the joker is a lone
    // "X".
    record.dealt = {Card(1, Suit::Hearts), Card(10, Suit::Clubs), Card::Joker()};
    record.held = {0, 2};
    record.category = Hand::FullHouse;
    record.doubleUps.push_back({{Card(9, Suit::Diamonds), Card(12, Suit::Spades)}, 1, Hand::DoubleDownWin, 10, 20});
    // Extra fields land at the top level of the line, beside the built-in keys.
    record.extra["chosenValue"] = 1.25;
    const platform::Json line = record.ToJson();
    EXPECT_EQ(line["variant"], "DeucesWild");
    EXPECT_EQ(line["dealt"], (platform::Json{"Ah", "Tc", "X"}));
    EXPECT_EQ(line["held"], (platform::Json{0, 2}));
    EXPECT_EQ(line["category"], "FullHouse");
    EXPECT_EQ(line["doubleUps"][0]["cards"], (platform::Json{"9d", "Qs"}));
    EXPECT_EQ(line["doubleUps"][0]["won"], 20);
    EXPECT_EQ(line["chosenValue"], 1.25);
}

TEST(HandHistoryTest, UnwritableFileIsLoggedAndTheRoundGoesOn) {
    testing::TempDir dir;
    testing::LogCapture log;
    platform::Log::SetStderrEnabled(false);
    // Opening a folder for writing fails even for a user with full rights, so the test does not
    // depend on file permissions.
    std::filesystem::create_directories(dir.Path() / "blocked" / HandHistory::kFileName);  // a folder in the way
    HandHistory history(dir.Path() / "blocked" / HandHistory::kFileName);
    EXPECT_NO_THROW(history.Append(HandRecord{}));
    EXPECT_TRUE(log.Contains("[HandHistory]"));
    platform::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace orv
