/*
 * Tests the hand history through real files in temporary folders: the trimming limit with a
 * reopened file, the JSON made from a record, and an append that cannot write. Rounds are told
 * apart by their time field, which the first test sets to the round's number.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "table/HandHistory.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

// Returns the number of lines and copies the first one to `first`, which is left as it was when
// the file is empty.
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
    // The loop stops one round short of the limit, so 10999 lines stand in the file and no trim
    // has run yet.
    for (size_t i = 1; i < HandHistory::kMaxRounds + HandHistory::kTrimSlack; ++i) {
        record.time = static_cast<int64_t>(i);
        history.Append(record);
    }
    std::string first;
    EXPECT_EQ(LineCount(path, &first), HandHistory::kMaxRounds + HandHistory::kTrimSlack - 1);
    // This is the 11000th line and sets off the trim. Rounds 1 to 1000 are dropped, which makes
    // 1001 the first one left.
    record.time = 11000;
    history.Append(record);
    EXPECT_EQ(LineCount(path, &first), HandHistory::kMaxRounds);
    EXPECT_EQ(platform::ParseJson(first)->at("time"), 1001);

    // A second writer counts the lines already there.
    HandHistory reopened(path);
    reopened.Append(record);
    // The reopened history starts from 10000 lines and reaches 10001, far below the 11000 that
    // would trim again.
    EXPECT_EQ(LineCount(path, &first), HandHistory::kMaxRounds + 1);
}

TEST(HandHistoryTest, LineCarriesTheRoundAndExtraFields) {
    HandRecord record;
    record.variant = GameMode::DeucesWild;
    // The three cards cover the ace and ten letters and the joker, whose text has no suit.
    record.dealt = {Card(1, Suit::Hearts), Card(10, Suit::Clubs), Card::Joker()};
    record.held = {0, 2};
    record.category = Hand::FullHouse;
    record.doubleUps.push_back({{Card(9, Suit::Diamonds), Card(12, Suit::Spades)}, 1, Hand::DoubleDownWin, 10, 20});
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
    // A directory under the file's own name makes opening it for writing fail, while creating the
    // parent folder still succeeds.
    std::filesystem::create_directories(dir.Path() / "blocked" / HandHistory::kFileName);  // a folder in the way
    HandHistory history(dir.Path() / "blocked" / HandHistory::kFileName);
    EXPECT_NO_THROW(history.Append(HandRecord{}));
    EXPECT_TRUE(log.Contains("[HandHistory]"));
    // The switch is global to the log, so it is turned back on for the tests that follow.
    platform::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace orv
