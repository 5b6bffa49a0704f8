/*
 * Builds strategy charts from the shipped paytables and checks them against known returns, the
 * expected order of rules and the play of single hands. Indexes into a section's rules stand for
 * priority: a smaller index is matched earlier, which is what the order checks compare. The last
 * test replays each mode's chart over the weighted deals and compares the result with the return
 * the chart states. Its worker threads draw modes from an atomic counter and write to separate
 * result slots.
 */
#include "strategy/StrategyChart.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/files/Assets.h"
#include "rules/EnumExtensions.h"
#include "rules/Payouts.h"
#include "strategy/CardText.h"
#include "strategy/GameReturn.h"

namespace orv {
namespace {

std::shared_ptr<const HoldValues> ShippedValues(GameMode mode) {
    // Parsed on the first call and constant afterwards. The initialization of a local static is
    // thread-safe, so the workers of the last test can enter here at the same time.
    static const Payouts payouts = *Payouts::FromJsonText(*platform::ReadFileText(ORV_ASSETS_DIR "/paytables.json"));
    return std::make_shared<const HoldValues>(std::make_shared<HandTables>(mode),
                                              HoldValues::PaysPerCredit(*payouts.FindGameModePayoutByMode(mode), 5));
}

std::array<Card, 5> Hand5(const std::array<const char*, 5>& text) {
    std::array<Card, 5> cards;
    // Each text must be one Parse accepts, because the result is dereferenced directly.
    for (size_t i = 0; i < 5; ++i) cards[i] = *CardText::Parse(text[i]);
    return cards;
}

// Index of the first rule of `section` whose name starts with `prefix`, or -1.
int RuleStarting(const StrategyChart::Section& section, const std::string& prefix) {
    for (size_t r = 0; r < section.rules.size(); ++r) {
        // With a start position of 0, rfind can match only at the beginning, so a name that merely
        // contains the prefix further on is not found.
        if (section.rules[r].name.rfind(prefix, 0) == 0) return static_cast<int>(r);
    }
    return -1;
}

// Compares the whole name: "pat straight" is also the beginning of "pat straight flush", so a
// prefix search could return the wrong rule.
int RuleNamed(const StrategyChart::Section& section, const std::string& name) {
    for (size_t r = 0; r < section.rules.size(); ++r) {
        if (section.rules[r].name == name) return static_cast<int>(r);
    }
    return -1;
}

// Plays the chart hand by hand over every deal of the deck (up to suit permutations),
// through the same questions the game asks.
double PlayedReturn(const StrategyChart& chart, const HoldValues& values) {
    double pay = 0.0;
    // DeckSize() - 52 is the number of cards beyond a standard deck, 0 for 52 cards and 1 for 53.
    for (const GameReturn::Deal& deal : GameReturn::Deals(values.Tables().DeckSize() - 52)) {
        std::array<Card, 5> cards;
        for (size_t i = 0; i < 5; ++i) cards[i] = HandTables::CardAt(deal.cards[i]);
        const std::array<int, 5> dealt = *HandTables::Indexes(cards, values.Tables().DeckSize() - 52);
        const std::optional<StrategyChart::Choice> choice = chart.Choose(cards);
        // A refused deal makes the whole result negative, so the comparison with the stated return
        // fails.
        if (!choice) return -1.0;
        // The mask indexes the 32 hold values directly, so both sides must number the cards in the
        // same order.
        pay += deal.weight * values.Values(dealt, chart.Royal())[choice->held];
    }
    // Dividing by the number of possible hands, 2,598,960 for 52 cards, turns the weighted sum
    // into an average per deal.
    return pay / HandTables::Binomial(values.Tables().DeckSize(), 5);
}

TEST(StrategyChartTest, JacksOrBetterChartPlaysWithinAHundredthOfAPercentOfPerfect) {
    const auto values = ShippedValues(GameMode::JacksOrBetter);
    const StrategyChart chart = StrategyChart::Build(values, 800.0);
    // The tolerance is half a unit of the fourth decimal, so the percentage must agree as written;
    // the chart itself gets 200 times that room.
    EXPECT_NEAR(chart.PerfectReturn() * 100.0, 99.5439, 0.00005);
    EXPECT_NEAR(chart.Return() * 100.0, 99.5439, 0.01);
    EXPECT_LT(chart.Return(), chart.PerfectReturn());

    ASSERT_EQ(chart.Sections().size(), 1u);
    const StrategyChart::Section& rules = chart.Sections()[0];
    EXPECT_EQ(rules.title, "");
    EXPECT_EQ(rules.rules.front().name, "pat royal flush");
    EXPECT_EQ(rules.rules.back().name, "draw five new cards");
    // Four to a royal is broken up for no made hand but a straight flush or better.
    const int fourToRoyal = RuleStarting(rules, "4 to a royal flush");
    // A missing rule gives -1, which would satisfy the next two comparisons, so its presence is
    // asserted first.
    ASSERT_GE(fourToRoyal, 0);
    EXPECT_LT(fourToRoyal, RuleNamed(rules, "pat flush"));
    EXPECT_LT(fourToRoyal, RuleNamed(rules, "pat straight"));
    EXPECT_LT(RuleNamed(rules, "pat straight flush"), fourToRoyal);

    const auto choice = chart.Choose(Hand5({"Th", "Jh", "Qh", "Kh", "3h"}));
    ASSERT_TRUE(choice);
    // Bits 0 to 3 keep the ten to the king and bit 4 is clear, so the 3h goes although all five
    // cards are a flush.
    EXPECT_EQ(choice->held, 0b01111);
    EXPECT_EQ(chart.RuleOf(Hand5({"Th", "Jh", "Qh", "Kh", "3h"}), 0b11111), RuleNamed(rules, "pat flush"));
    EXPECT_EQ(rules.rules[static_cast<size_t>(choice->rule)].name.rfind("4 to a royal flush", 0), 0u);
    // The same card twice cannot be dealt from the deck.
    EXPECT_FALSE(chart.Choose(Hand5({"Th", "Th", "Qh", "Kh", "3h"})));
}

TEST(StrategyChartTest, FullPayDeucesWildKeepsADealtFourOfAKindWithOneDeuceWhole) {
    const auto values = ShippedValues(GameMode::DeucesWild);
    const StrategyChart chart = StrategyChart::Build(values, values->Royal());
    std::vector<std::string> titles;
    for (const StrategyChart::Section& section : chart.Sections()) titles.push_back(section.title);
    // Sections run from most wild cards to none, so a hand with one deuce is found at index 3.
    EXPECT_EQ(titles, (std::vector<std::string>{"four deuces", "three deuces", "two deuces", "one deuce", "no deuces"}));

    // Deuce and three sevens against three to a royal flush in the same hand.
    const std::array<Card, 5> cards = Hand5({"2s", "7h", "7d", "7c", "Kc"});
    const auto choice = chart.Choose(cards);
    ASSERT_TRUE(choice);
    // Keeps the deuce and the three sevens and throws the king at position 4.
    EXPECT_EQ(choice->held, 0b01111);
    EXPECT_EQ(chart.Sections()[static_cast<size_t>(choice->section)].title, "one deuce");
    const std::string& rule = chart.Sections()[static_cast<size_t>(choice->section)].rules[static_cast<size_t>(choice->rule)].name;
    EXPECT_EQ(rule.rfind("four of a kind", 0), 0u) << rule;
}

// Every shipped table: the return the chart states is the return of playing it, and it is
// within a hundredth of a percent of perfect play.
TEST(StrategyChartTest, EveryShippedChartStatesTheReturnOfPlayingIt) {
    std::array<std::string, GameModeCount> problemsOf;
    std::atomic<int32_t> next{0};
    const auto check = [&] {
        // Each fetch_add hands out a different number, so no mode is checked twice; a worker ends
        // on the first number past the last mode.
        for (int32_t value; (value = next.fetch_add(1)) < GameModeCount;) {
            const auto mode = static_cast<GameMode>(value);
            const auto values = ShippedValues(mode);
            const StrategyChart chart = StrategyChart::Build(values, values->Royal());
            const double played = PlayedReturn(chart, *values);
            std::string problems;
            // Leaves room for floating-point rounding between two ways of summing, not for a
            // different play.
            if (std::abs(played - chart.Return()) > 1e-10) {
                problems += " played " + std::to_string(played) + " stated " + std::to_string(chart.Return());
            }
            if (chart.PerfectReturn() - chart.Return() >= 1e-4 || chart.Return() > chart.PerfectReturn()) {
                problems += " loss " + std::to_string((chart.PerfectReturn() - chart.Return()) * 100.0) + " %";
            }
            for (const StrategyChart::Section& section : chart.Sections()) {
                for (const StrategyChart::Rule& rule : section.rules) {
                    if (rule.share <= 0.0 || rule.name.empty()) problems += " empty rule '" + rule.name + "'";
                }
            }
            if (!problems.empty()) problemsOf[static_cast<size_t>(value)] = EnumExtensions::GetName(mode) + problems;
        }
    };
    {
        std::vector<std::jthread> workers;  // a few at a time: a chart's deal lists take ~100 MB
        // The jthread destructors join at the end of this block, so the results are complete
        // before they are read.
        for (int t = 0; t < 4; ++t) workers.emplace_back(check);
    }
    for (const std::string& problems : problemsOf) EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace orv
