/*
 * Writes a small history of good, old and broken lines to a temporary directory and checks which
 * of them come back, in what order and with which fields.
 */
#include "table/CoachMistakes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/TempDir.h"

namespace orv {
namespace {

// Only the lines with times 3 and 7 are usable mistakes. The torn line breaks off inside
// "chosenHoldValue", so the text search already passes over it, whereas the lines with times 5 and
// 6 get as far as parsing and are rejected for a bad card and a bad position.
constexpr const char* kLines[] = {
    // A round played without the coach, and a right hold.
    R"({"time":1,"variant":"JacksOrBetter","betLevel":1,"dealt":["Js","Jh","4c","9d","2s"],"held":[0,1]})",
    R"({"time":2,"variant":"JacksOrBetter","betLevel":1,"dealt":["Js","Jh","4c","9d","2s"],"held":[0,1],"chosenHoldValue":1.5,"bestHoldValue":1.5})",
    // A mistake written before the coach kept the best hold and the rules.
    R"({"time":3,"variant":"DeucesWild","betLevel":5,"dealt":["2s","Jh","4c","9d","Ts"],"held":[],"chosenHoldValue":0.5,"bestHoldValue":0.9})",
    // A torn line, a line with no hand of the deck, a hold past the fifth card.
    R"({"time":4,"variant":"JacksOrBetter","dealt":["Js","Jh","4c","9d","2s"],"held":[0],"chosenHoldVal)",
    R"({"time":5,"variant":"JacksOrBetter","betLevel":1,"dealt":["Js","Zz","4c","9d","2s"],"held":[0],"chosenHoldValue":0.5,"bestHoldValue":1.5})",
    R"({"time":6,"variant":"JacksOrBetter","betLevel":1,"dealt":["Js","Jh","4c","9d","2s"],"held":[7],"chosenHoldValue":0.5,"bestHoldValue":1.5})",
    R"({"time":7,"variant":"JacksOrBetter","betLevel":2,"dealt":["Js","Jh","4c","9d","2s"],"held":[0,1],"chosenHeld":[0],"chosenHoldValue":0.5,"bestHoldValue":1.5,"bestHeld":[0,1],"bestRule":"pair of jacks to aces","chosenRule":"1 high card"})",
};

TEST(CoachMistakesTest, ReadsTheNewestGradedMistakesOfTheHistory) {
    testing::TempDir dir;
    const std::filesystem::path file = dir.Path() / "HandHistory.jsonl";
    EXPECT_TRUE(CoachMistakes::Newest(file, 100).empty());  // no history yet
    {
        std::ofstream out(file);
        for (const char* line : kLines) out << line << "\n";
    }
    const std::vector<CoachMistakes::Mistake> all = CoachMistakes::Newest(file, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].time, 7);
    // Comes from "chosenHeld" [0], which takes precedence over "held" [0,1] when a line has both.
    EXPECT_EQ(all[0].held, 0b1);
    EXPECT_TRUE(all[0].bestKnown);
    EXPECT_EQ(all[0].bestHeld, 0b11);
    EXPECT_EQ(all[0].betLevel, 2);
    // The best hold's 1.5 less the chosen hold's 0.5.
    EXPECT_DOUBLE_EQ(all[0].cost, 1.0);
    EXPECT_EQ(all[0].bestRule, "pair of jacks to aces");
    EXPECT_EQ(all[0].chosenRule, "1 high card");
    EXPECT_EQ(all[0].dealt[1], Card(11, Suit::Hearts));
    EXPECT_EQ(all[1].time, 3);
    EXPECT_EQ(all[1].variant, GameMode::DeucesWild);
    // That line has no "bestHeld" at all, yet it still counts as a mistake.
    EXPECT_FALSE(all[1].bestKnown);
    EXPECT_EQ(all[1].bestRule, "");

    // With room for one, the mistake from time 3 is pushed out when the one from time 7 is read.
    const std::vector<CoachMistakes::Mistake> newest = CoachMistakes::Newest(file, 1);
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0].time, 7);
}

}  // namespace
}  // namespace orv
