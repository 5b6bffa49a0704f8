/*
 * Checks the record through its file: what one instance adds, a second one must read back, and
 * damaged content must give a warning and an empty record that can be written again. Each test
 * works on a file in its own temporary folder and never touches the shared record.
 */
#include "table/TrainingRecord.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/Assets.h"
#include "platform/json/Json.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv {
namespace {

class TrainingRecordTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir.Path() / TrainingRecord::kFileName; }
    void Write(const std::string& text) const { std::ofstream(File()) << text; }
    testing::TempDir dir;
};

// The inner block ends the first record, so the second can know the numbers only from the file.
TEST_F(TrainingRecordTest, SurvivesARestart) {
    {
        TrainingRecord record(File());
        EXPECT_TRUE(record.Variants().empty());
        // Held and best are the same here, so this is no mistake, and its rule must not turn up
        // among the misses below.
        record.Add(GameMode::JacksOrBetter, HoldAdvice{3, 2.0, 3, 2.0}, 5, 25, "pair of jacks");
        record.Add(GameMode::JacksOrBetter, HoldAdvice{1, 0.5, 3, 2.0}, 5, 25, "4 to a royal flush");
        record.Add(GameMode::JacksOrBetter, HoldAdvice{1, 0.5, 3, 2.0}, 1, 1, "4 to a royal flush");
        record.Add(GameMode::DeucesWild, HoldAdvice{1, 0.9, 3, 1.0}, 1, 100, "");  // a miss without a rule
    }
    const TrainingRecord again(File());
    ASSERT_EQ(again.Variants().size(), 2u);
    const TrainingRecord::Variant& jacks = again.Variants().at(GameMode::JacksOrBetter);
    EXPECT_EQ(jacks.graded, 3u);
    EXPECT_EQ(jacks.best, 1u);
    // Two mistakes of 2.0 - 0.5 = 1.5 per credit: 1.5 * 5 * 25 = 187.5 at the first bet and 1.5 at
    // the second, 189 in all.
    EXPECT_DOUBLE_EQ(jacks.givenAway, 1.5 * 5 * 25 + 1.5);
    EXPECT_EQ(jacks.misses, (std::map<std::string, uint64_t>{{"4 to a royal flush", 2}}));
    const TrainingRecord::Variant& deuces = again.Variants().at(GameMode::DeucesWild);
    EXPECT_EQ(deuces.graded, 1u);
    // 0.1 per credit at 1 credit of 100 coins. The difference 1.0 - 0.9 is not exact in binary,
    // hence the tolerance.
    EXPECT_NEAR(deuces.givenAway, 10.0, 1e-9);
    EXPECT_TRUE(deuces.misses.empty());
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(TrainingRecordTest, ADamagedFileIsReportedAndReplaced) {
    const std::string good =
        R"({"version":1,"variants":{"JacksOrBetter":{"graded":2,"best":1,"givenAway":3.5,"misses":{"x":1}}}})";
    // Besides broken text, these cover well-formed files that break one rule each, such as more
    // best holds than graded ones, a negative count or loss, or a count given as text.
    const char* damaged[] = {
        "",
        "{\"version\":1,\"variants\":{\"JacksOrB",                                           // torn
        "[1,2,3]",                                                                       // not an object
        R"({"version":2,"variants":{}})",                                                // another version
        R"({"version":1,"variants":{"NoSuchGame":{"graded":1,"best":1,"givenAway":0,"misses":{}}}})",
        R"({"version":1,"variants":{"JacksOrBetter":{"graded":1,"best":2,"givenAway":0,"misses":{}}}})",
        R"({"version":1,"variants":{"JacksOrBetter":{"graded":-1,"best":0,"givenAway":0,"misses":{}}}})",
        R"({"version":1,"variants":{"JacksOrBetter":{"graded":1,"best":1,"givenAway":-4,"misses":{}}}})",
        R"({"version":1,"variants":{"JacksOrBetter":{"graded":1,"best":0,"givenAway":1,"misses":{"x":"two"}}}})",
        "\xff\xfe garbage",
    };
    for (const char* text : damaged) {
        Write(text);
        // The capture must start before the record is built, because the constructor is what logs
        // the warning.
        testing::LogCapture log;
        TrainingRecord record(File());
        EXPECT_TRUE(record.Variants().empty()) << text;
        EXPECT_TRUE(log.Contains("[TrainingRecord]")) << text;
        // The next graded hold writes a sound file over it.
        record.Add(GameMode::TensOrBetter, HoldAdvice{3, 2.0, 3, 2.0}, 1, 1, "");
        // Reads the file with a fresh record, which proves the damaged text was really replaced.
        EXPECT_EQ(TrainingRecord(File()).Variants().at(GameMode::TensOrBetter).graded, 1u) << text;
    }
    // The counterpart: a file that keeps all the rules loads without a warning, so the cases above
    // fail for their damage and not for their general form.
    Write(good);
    testing::LogCapture log;
    const TrainingRecord record(File());
    EXPECT_FALSE(log.Contains("[TrainingRecord]"));
    EXPECT_EQ(record.Variants().at(GameMode::JacksOrBetter).misses.at("x"), 1u);
}

}  // namespace
}  // namespace orv
