/*
 * Runs the paytable tool in-process, with its two output streams captured, and checks the exact
 * text, JSON and exit codes of its return, strategy and advise commands. Each test hands over an
 * argument list as typed after the program name, then cuts the captured output into lines or
 * parses it as JSON. Expected figures are literals worked out for the shipped paytables, so
 * changing a payout there, or the wording or precision of the output, means updating them. The
 * tests share no mutable state and can run in any order.
 */
#include "StrategyCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "PaytableCommand.h"
#include "platform/files/Assets.h"
#include "platform/json/Json.h"
#include "testing/TempDir.h"

namespace orv::tools {
namespace {

// The directory macro is a string literal supplied by the build and is joined to the file name at
// compile time. The file name itself shows up in the advise header checked below.
const std::filesystem::path kShipped = ORV_ASSETS_DIR "/paytables.json";

// RunTool fills this by position, so the field order has to stay code, out, err.
struct Result {
    int code;
    std::string out;
    std::string err;
};

Result RunTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = PaytableCommand::Run(args, kShipped, out, err);
    return {code, out.str(), err.str()};
}

// A final newline adds no empty entry, so the size is the number of printed lines. A blank line in
// the middle would be kept as an empty string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(StrategyCommandTest, ReturnGivesThePerfectPlayReturnAndFrequencies) {
    const Result r = RunTool({"return", "JacksOrBetter"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // One header and ten categories, with NONE last.
    ASSERT_EQ(lines.size(), 11u) << r.out;
    EXPECT_EQ(lines[0],
              "JacksOrBetter 99.543904 % with perfect play at 5 credits, RoyalFlush paying 800 per credit "
              "(the double-up is left out: it is an even bet)");
    // The share follows from the frequency: 800 * 0.0000247583 = 0.019807 per credit, and divided
    // by the return of 0.99543904 that is 1.9897 %.
    EXPECT_EQ(lines[1], "  RoyalFlush 0.0000247583 1.9897 % of the return");
    EXPECT_EQ(lines[10].rfind("  NONE 0.5454", 0), 0u) << lines[10];
    double shares = 0.0;
    // Searches backwards from the last digit before " %" to the space in front of the number, so
    // the royal flush line yields 1.9897. std::stod skips that space and stops at the next one.
    for (size_t i = 1; i < lines.size(); ++i) shares += std::stod(lines[i].substr(lines[i].rfind(' ', lines[i].find(" %") - 1)));
    // Ten shares rounded to four decimals can be off by 0.0005 together, which the tolerance
    // covers.
    EXPECT_NEAR(shares, 100.0, 0.001);
    // The thread count must not change a single printed digit, so the result may not depend on how
    // the work is divided.
    EXPECT_EQ(RunTool({"return", "JacksOrBetter", "--threads", "1"}).out, r.out);

    // A smaller royal flush, and another paytable: full house 9, flush 5.
    EXPECT_EQ(Lines(RunTool({"return", "JacksOrBetter", "--royal", "250"}).out)[0].rfind(
                  "JacksOrBetter 98.373457 % with perfect play at 5 credits, RoyalFlush paying 250 per credit", 0),
              0u);
    testing::TempDir dir;
    platform::Json document = platform::Json::parse(*platform::ReadFileText(kShipped));
    // The flush is addressed by its position in the shipped file. Reordering the variants or hands
    // there would make this edit change another payout.
    document["payouts"][0]["hands"][4]["value"] = 5;
    const auto path = dir.Path() / "paytables.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(path) << document.dump();
    const Result other = RunTool({"return", "JacksOrBetter", "--paytables", path.string()});
    EXPECT_EQ(other.out.rfind("JacksOrBetter 98.4498", 0), 0u) << other.out << other.err;

    const Result all = RunTool({"return", "all"});
    EXPECT_EQ(all.code, 0);
    const std::vector<std::string> allLines = Lines(all.out);
    // Variant headers start in the first column and category lines are indented, so this counts
    // variants. A blank line would count too, because its first character reads as '\0'.
    EXPECT_EQ(std::count_if(allLines.begin(), allLines.end(), [](const std::string& l) { return l[0] != ' '; }), 16);
}

// The README's returns table is what the tool prints for the shipped paytables.
TEST(StrategyCommandTest, ReadmeShowsTheReturnsOfTheShippedPaytables) {
    // Rows "| `Variant` | at 5 credits | at 1 to 4 credits |".
    const auto headers = [](const std::string& out) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const std::string& line : Lines(out)) {
            if (line[0] == ' ') continue;
            // The first two words of a header are the variant and its return, such as
            // "JacksOrBetter" and "99.543904".
            std::istringstream words(line);
            std::string name, rate;
            words >> name >> rate;
            rows.emplace_back(name, rate);
        }
        return rows;
    };
    const auto maxBet = headers(RunTool({"return", "all"}).out);
    // Below the maximum bet the royal flush pays 250 per credit instead of the default 800.
    const auto lowBets = headers(RunTool({"return", "all", "--royal", "250"}).out);
    ASSERT_EQ(maxBet.size(), 16u);
    ASSERT_EQ(lowBets.size(), 16u);
    std::string expected;
    for (size_t i = 0; i < maxBet.size(); ++i) {
        // Rows are paired by index, which relies on both runs printing the variants in the same
        // order.
        expected += "| `" + maxBet[i].first + "` | " + maxBet[i].second + " % | " + lowBets[i].second + " % |\n";
    }
    const std::string readme = *platform::ReadFileText(ORV_SOURCE_DIR "/README.md");
    // The rows are searched for as one block, so the README must keep the tool's order with
    // nothing between them.
    EXPECT_NE(readme.find(expected), std::string::npos) << "README.md should list:\n" << expected;
}

TEST(StrategyCommandTest, AdviseListsEveryHoldBestFirst) {
    const Result r = RunTool({"advise", "JacksOrBetter", "Kh", "Tc", "Qh", "Jh", "Th"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    // Two header lines and the 2^5 = 32 ways to hold five cards.
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0], "JacksOrBetter, paytables.json, RoyalFlush paying 800 per credit: Kh Tc Qh Jh Th");
    EXPECT_EQ(lines[1], "chart: rule 5, 4 to a royal flush: Kh -- Qh Jh Th");
    // From here index 0 is the best hold.
    lines.erase(lines.begin(), lines.begin() + 2);
    // One of 47 cards is drawn: Ah pays 800, 9h 50, seven other hearts 6 each, six straights 4
    // each and nine high pairs 1 each. That is 925 / 47 = 19.680851.
    EXPECT_EQ(lines[0], "19.680851  Kh -- Qh Jh Th");
    EXPECT_EQ(lines[2], "0.823682  -- Tc -- -- Th");
    std::vector<double> values;
    for (const std::string& line : lines) values.push_back(std::stod(line));
    // Ascending from the back means never rising from the front; equal values may stand side by
    // side.
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.ends_with("  -- -- -- -- --"); }),
              1);

    // Jokers, and a royal flush priced as a jackpot.
    const Result joker = RunTool({"advise", "DoubleJokerPoker", "X", "As", "X", "Ks", "2d", "--royal", "5000"});
    ASSERT_EQ(joker.code, 0) << joker.err;
    // Cuts off the value at the first space, so only the choice of hold is pinned, not its worth.
    EXPECT_EQ(Lines(joker.out)[2].substr(Lines(joker.out)[2].find(' ')), "  X As X Ks --");
    EXPECT_EQ(Lines(joker.out)[1].rfind("chart: with two jokers, rule ", 0), 0u) << joker.out;
}

// Equal output for both spellings also shows that the answer uses the tool's own spelling, "Th"
// for "10h", and not the player's.
TEST(StrategyCommandTest, AdviseTakesCardsAsPlayersWriteThemAndAnswersInJson) {
    const Result upper = RunTool({"advise", "JacksOrBetter", "Kh", "Tc", "Qh", "Jh", "Th"});
    const Result lower = RunTool({"advise", "jacksorbetter", "kh", "10c", "QH", "jh", "10h"});
    ASSERT_EQ(lower.code, 0) << lower.err;
    EXPECT_EQ(lower.out, upper.out);

    const Result json = RunTool({"advise", "DeucesWild", "2h", "2c", "5h", "6h", "9s", "--json"});
    ASSERT_EQ(json.code, 0) << json.err;
    const platform::Json answer = platform::Json::parse(json.out);
    EXPECT_EQ(answer["variant"], "DeucesWild");
    EXPECT_EQ(answer["royal"], 800.0);
    EXPECT_EQ(answer["hand"], "2h 2c 5h 6h 9s");
    EXPECT_EQ(answer["wilds"], "two deuces");
    ASSERT_EQ(answer["holds"].size(), 32u);
    // The rule's hold can be compared with the first entry because the next check requires that
    // entry to be strictly best. With a tie, the chart could name an equally good hold listed
    // second.
    EXPECT_EQ(answer["holds"][0]["held"], answer["ruleHeld"]);
    EXPECT_GT(answer["holds"][0]["value"].get<double>(), answer["holds"][1]["value"].get<double>());
    EXPECT_FALSE(answer["rule"].get<std::string>().empty());
}

TEST(StrategyCommandTest, StrategyPrintsEachRuleWithItsCostAndThePlayedReturn) {
    const Result r = RunTool({"strategy", "JacksOrBetter"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GT(lines.size(), 20u);
    // The cost is what the next best hold gives up. Breaking the royal flush to draw to K Q J T is
    // worth 125 / 47 = 2.6596, and 800 - 2.6596 = 797.3404.
    EXPECT_EQ(lines[1], "   1  797.3404  pat royal flush");
    // Only the leading digits are fixed, since playing the chart may return slightly less than
    // perfect play.
    EXPECT_EQ(lines.back().rfind("playing this chart: 99.54", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("(perfect: 99.543904 %)"), std::string::npos) << lines.back();
    // Skips the header and the closing summary. This variant has a single chart, so the line index
    // is also the rule number.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(std::stoi(lines[i]), static_cast<int>(i)) << lines[i];
    }

    const Result deuces = RunTool({"strategy", "DeucesWild", "--royal", "1000"});
    ASSERT_EQ(deuces.code, 0) << deuces.err;
    // With wild cards the chart is split by how many are in the hand, and numbering restarts at 1
    // in each section.
    EXPECT_NE(deuces.out.find("\nwith one deuce:\n   1  "), std::string::npos) << deuces.out;
    // The price goes to the natural royal flush, the category that carries the jackpot in this
    // variant.
    EXPECT_NE(deuces.out.find("NaturalRoyalFlush paying 1000 per credit"), std::string::npos);
}

// Every case must exit with 2, print nothing to the output stream and write exactly one line of
// error, usage messages included. "nan" and "800x" are listed because std::stod alone would accept
// both.
TEST(StrategyCommandTest, BadArgumentsAreOneLineErrors) {
    const struct {
        std::vector<std::string> args;
        // A fragment to be found anywhere in the error line; it also labels the case when the exit
        // code is wrong.
        const char* message;
    } cases[] = {
        {{"advise", "JacksOrBetter", "Ah", "Kh", "Qh", "Jh"}, "usage: orvanta-paytables advise"},
        {{"advise", "JacksOrBetter", "Ah", "Kh", "Qh", "Jh", "1h"}, "bad card '1h'"},
        {{"advise", "JacksOrBetter", "Ah", "Kh", "Qh", "Jh", "Ahh"}, "bad card 'Ahh'"},
        {{"advise", "JacksOrBetter", "Ah", "Kh", "Qh", "Jh", "01h"}, "bad card '01h'"},
        {{"return", "JacksOrBetter", "--threads", "two"}, "bad --threads 'two'"},
        {{"strategy"}, "usage: orvanta-paytables strategy"},
        {{"advise", "JacksOrBetter", "Ah", "Kh", "Qh", "Jh", "Ah"}, "card Ah is dealt twice"},
        {{"advise", "JacksOrBetter", "Ah", "Kh", "Qh", "Jh", "X"}, "JacksOrBetter has no jokers in its deck"},
        {{"advise", "JokerPoker", "X", "Kh", "Qh", "Jh", "X"}, "JokerPoker has 1 joker in its deck"},
        {{"advise", "DoubleJokerPoker", "X", "X", "Qh", "Jh", "X"}, "DoubleJokerPoker has 2 jokers in its deck"},
        {{"advise", "Jacks", "Ah", "Kh", "Qh", "Jh", "Th"}, "unknown variant 'Jacks'"},
        {{"return", "JacksOrBetter", "--royal", "-1"}, "bad --royal '-1'"},
        {{"return", "JacksOrBetter", "--royal", "nan"}, "bad --royal 'nan'"},
        {{"return", "JacksOrBetter", "--royal", "800x"}, "bad --royal '800x'"},
        {{"return", "JacksOrBetter", "--royal"}, "--royal needs a value"},
        {{"return", "JacksOrBetter", "--bet", "5"}, "unknown option '--bet'"},
        {{"return"}, "usage: orvanta-paytables return"},
        {{"return", "JacksOrBetter", "--paytables", "/nonexistent/paytables.json"}, "cannot read"},
    };
    for (const auto& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace orv::tools
