/*
 * Runs the command line in process through PaytableCommand::Run and compares exit code, output and
 * error text. The check tests edit a copy of the shipped JSON, write it to a temporary directory
 * and expect exactly one problem line. The stats tests pin hand counts that can be worked out by
 * combinatorics, together with the shipped pays. Changing a pay or the row order in the shipped
 * paytables can therefore require changes here too.
 */
#include "PaytableCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "platform/files/Assets.h"
#include "platform/json/Json.h"
#include "testing/TempDir.h"

namespace orv::tools {
namespace {

using platform::Json;

// The path is joined by literal concatenation, so the build must define ORV_ASSETS_DIR as a quoted
// string.
const std::filesystem::path kShipped = ORV_ASSETS_DIR "/paytables.json";

struct Result {
    int code;
    std::string out;
    std::string err;
};

Result RunTool(std::vector<std::string> args, const std::filesystem::path& shipped = kShipped) {
    std::ostringstream out, err;
    const int code = PaytableCommand::Run(args, shipped, out, err);
    return {code, out.str(), err.str()};
}

Json Shipped() { return Json::parse(*platform::ReadFileText(kShipped)); }

// Returns a reference into `document`, so the edits made by the cases change the document itself.
// A missing entry throws, which stops the test instead of letting an edit go nowhere.
Json& Entry(Json& document, int gameId) {
    for (Json& entry : document["payouts"]) {
        if (entry["gameId"] == gameId) return entry;
    }
    throw std::runtime_error("no entry");
}

// Leaves the function straight after the erase, because erasing invalidates the iterator the loop
// would advance. Without a matching row the document stays as it was.
void EraseRow(Json& entry, int handID) {
    auto& rows = entry["hands"];
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if ((*it)["handID"] == handID) {
            rows.erase(it);
            return;
        }
    }
}

// The contract shared by failing commands: exit code 2, nothing on `out`, and a single line on
// `err` that contains `needle`. Counting newlines also catches a message that is printed twice.
void ExpectOneLineError(const Result& r, const std::string& needle) {
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(needle), std::string::npos) << r.err;
}

TEST(PaytableCommandTest, CheckAcceptsTheShippedFileAndNamesEachProblem) {
    const Result shipped = RunTool({"check"});
    EXPECT_EQ(shipped.code, 0) << shipped.out << shipped.err;
    EXPECT_EQ(shipped.out, "ok\n");

    // Each case makes one edit that must give one problem. The comparison below is against the
    // full output, so an edit that also upsets a second rule fails the test. Array positions such
    // as `hands[7]` depend on the row order of the shipped file.
    const struct {
        const char* name;
        std::function<void(Json&)> edit;
        const char* problem;
    } cases[] = {
        {"missing row", [](Json& d) { EraseRow(Entry(d, 0), 4); }, "JacksOrBetter: no row for FullHouse"},
        {"extra row", [](Json& d) { Entry(d, 0)["hands"].push_back({{"handID", 13}, {"value", 5}}); },
         "JacksOrBetter: row FiveOfAKind is a category its evaluator never returns"},
        {"NONE row", [](Json& d) { Entry(d, 3)["hands"].push_back({{"handID", 0}, {"value", 1}}); },
         "TensOrBetter: row NONE, which pays nothing and takes no row"},
        {"zero value", [](Json& d) { Entry(d, 1)["hands"][7]["value"] = 0; }, "DeucesWild: Flush pays 0, not above 0"},
        {"negative value", [](Json& d) { Entry(d, 2)["hands"][9]["value"] = -1.5; },
         "JokerPoker: TwoPair pays -1.5, not above 0"},
        {"duplicated variant", [](Json& d) { d["payouts"].push_back(Entry(d, 5)); },
         "DoubleJokerPoker: 2 entries, only the first is used"},
        {"duplicated row", [](Json& d) { Entry(d, 7)["hands"].push_back({{"handID", 28}, {"value", 40}}); },
         "DoubleBonusDeuces: more than one row for Five3s4s5s"},
        {"missing variant", [](Json& d) { d["payouts"].erase(11); }, "TripleBonus: no entry"},
        {"unknown variant", [](Json& d) { d["payouts"].push_back({{"gameId", 16}, {"hands", Json::array()}}); },
         "payouts[16]: 16 is not a variant"},
    };
    testing::TempDir dir;
    for (const auto& c : cases) {
        // Parsed afresh for each case so that edits do not pile up.
        Json document = Shipped();
        c.edit(document);
        const auto path = dir.Path() / "paytables.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before RunTool reads it.
        std::ofstream(path) << document.dump(2);
        const Result r = RunTool({"check", path.string()});
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_EQ(r.out, std::string(c.problem) + "\n") << c.name;
    }
}

TEST(PaytableCommandTest, UnusableFilesAndBadArgumentsAreOneLineErrors) {
    testing::TempDir dir;
    const auto notJson = dir.Path() / "broken.json";
    std::ofstream(notJson) << "{\"payouts\": [";
    const auto wrongShape = dir.Path() / "shape.json";
    // Valid JSON with a string where a number belongs, so it gets past the parser and must be
    // rejected by path, down to the field.
    std::ofstream(wrongShape) << R"({"payouts":[{"gameId":0,"hands":[{"handID":"one","value":1}]}]})";

    ExpectOneLineError(RunTool({"check", (dir.Path() / "absent.json").string()}), "cannot read");
    ExpectOneLineError(RunTool({"check", notJson.string()}), "not a JSON document");
    ExpectOneLineError(RunTool({"check", wrongShape.string()}), "payouts[0].hands[0].handID");
    ExpectOneLineError(RunTool({"stats", "JacksOrBetter"}, dir.Path() / "absent.json"), "cannot read");

    const std::vector<std::vector<std::string>> badArgs{
        {}, {"frobnicate"}, {"check", "a", "b"}, {"stats"}, {"stats", "all", "x"}, {"--help"}};
    for (const auto& args : badArgs) ExpectOneLineError(RunTool(args), "usage: orvanta-paytables");
    // Variant names are case-sensitive: DeucesWild is known, deuceswild is not.
    ExpectOneLineError(RunTool({"stats", "deuceswild"}), "unknown variant 'deuceswild'");
}

TEST(PaytableCommandTest, StatsOfJacksOrBetterAreTheStandardFrequencies) {
    const Result r = RunTool({"stats", "JacksOrBetter"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The counts add up to 2598960, the number of 5-card hands from 52 cards. NONE has no row in
    // the table and is printed with the fallback pay 0.
    EXPECT_EQ(r.out,
              "NONE 2062860 0\n"
              "RoyalFlush 4 250\n"
              "StraightFlush 36 50\n"
              "FourOfAKind 624 25\n"
              "FullHouse 3744 9\n"
              "Flush 5108 6\n"
              "Straight 10200 4\n"
              "ThreeOfAKind 54912 3\n"
              "TwoPair 123552 2\n"
              "JacksOrBetter 337920 1\n"
              "total 2598960\n");
}

TEST(PaytableCommandTest, StatsCountWildCardsAndJokersAsPhysicalCards) {
    const Result deuces = RunTool({"stats", "DeucesWild"});
    EXPECT_EQ(deuces.code, 0);
    // Five of a kind with wild deuces is 288 hands with three deuces (4 x 12 x 6), 288 with two (6
    // x 12 x 4) and 48 with one (4 x 12), 624 in all. The newlines around each needle make it
    // match a whole line.
    for (const char* line : {"\nNaturalRoyalFlush 4 250\n", "\nFourDeuces 48 200\n", "\nFiveOfAKind 624 15\n",
                             "\ntotal 2598960\n"}) {
        EXPECT_NE(deuces.out.find(line), std::string::npos) << line;
    }
    const Result joker = RunTool({"stats", "JokerPoker"});
    // The joker with all four cards of a rank gives one hand for each of 13 ranks. The totals are
    // 5 cards out of 53, and out of 54 with two jokers.
    EXPECT_NE(joker.out.find("\nFiveOfAKind 13 200\n"), std::string::npos);
    EXPECT_NE(joker.out.find("\ntotal 2869685\n"), std::string::npos);
    const Result doubleJoker = RunTool({"stats", "DoubleJokerPoker"});
    EXPECT_NE(doubleJoker.out.find("\ntotal 3162510\n"), std::string::npos);
}

TEST(PaytableCommandTest, StatsAllHeadsEachVariantsBlock) {
    const Result r = RunTool({"stats", "all"});
    EXPECT_EQ(r.code, 0);
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> headers;
    bool expectHeader = true;
    while (std::getline(lines, line)) {
        if (expectHeader) headers.push_back(line);
        // A block ends with its total line, so the line after it must be the next variant's
        // header.
        expectHeader = line.rfind("total ", 0) == 0;
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"JacksOrBetter", "DeucesWild", "JokerPoker", "TensOrBetter",
                                                 "DoubleDeucesWild", "DoubleJokerPoker", "SuperBonusDeuces",
                                                 "DoubleBonusDeuces", "BonusVideoPoker", "DoubleBonus",
                                                 "WhiteHotAces", "TripleBonus", "UltraBonus", "AllAmerican",
                                                 "DoubleDoubleBonus", "TripleDoubleBonus"}));
}

}  // namespace
}  // namespace orv::tools
