/*
 * Checks the path from paytable row to coins on small hand-made tables: column factors, row
 * lookup, rounding, saturation, the jackpot reference and the display texts. The pay values are
 * chosen so that a wrong order of steps or a wrong row changes the expected number. Exact float
 * comparison works because the looked-up products, such as 4000 and 250, have exact float forms.
 */
#include "rules/GameModePayout.h"

#include <gtest/gtest.h>

#include "testing/LogCapture.h"

namespace orv {
namespace {

// Takes the rows by value and moves them in, so a braced list can be passed directly and the row
// order, which decides lookups, is kept.
GameModePayout Table(GameMode mode, std::vector<PayoutHandValue> rows) {
    GameModePayout table;
    table.gameId = mode;
    table.hands = std::move(rows);
    return table;
}

// Columns 7 and -1 lie outside the five bet columns and fall back to factor 1, even for a royal.
// RoyalFlushWithWilds gets 5 in column 4, which separates it from the two royals that get 16.
TEST(GameModePayoutTest, ColumnFactors) {
    const struct {
        int32_t column;
        Hand hand;
        float factor;
    } cases[] = {
        {0, Hand::RoyalFlush, 1}, {1, Hand::RoyalFlush, 2}, {2, Hand::RoyalFlush, 3},
        {3, Hand::RoyalFlush, 4}, {4, Hand::RoyalFlush, 16}, {4, Hand::NaturalRoyalFlush, 16},
        {4, Hand::StraightFlush, 5}, {4, Hand::RoyalFlushWithWilds, 5}, {7, Hand::RoyalFlush, 1},
        {-1, Hand::TwoPair, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameModePayout::GetGameRewardMultiplyer(c.column, c.hand), c.factor) << c.column;
    }
}

// The second StraightFlush row, at 999, must not be reached: 5 x 50 gives the expected 250.
TEST(GameModePayoutTest, LookupUsesTheFirstRowAndAnswersNoneWithZero) {
    const GameModePayout table = Table(GameMode::JacksOrBetter, {{Hand::RoyalFlush, 250},
                                                                 {Hand::StraightFlush, 50},
                                                                 {Hand::StraightFlush, 999}});
    EXPECT_EQ(table.FindPayoutHandValueByHand(Hand::RoyalFlush, 4), 4000.0f);
    EXPECT_EQ(table.FindPayoutHandValueByHand(Hand::StraightFlush, 4), 250.0f);
    EXPECT_EQ(table.FindPayoutHandValueByHand(Hand::StraightFlush, 7), 50.0f);

    // Capture starts here, so the messages belong to the two lookups below: NONE must add nothing,
    // and FullHouse, which has no row, must log the variant and the category.
    testing::LogCapture log;
    EXPECT_EQ(table.FindPayoutHandValueByHand(Hand::NONE, 0), 0.0f);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(table.FindPayoutHandValueByHand(Hand::FullHouse, 0), 0.0f);
    EXPECT_TRUE(log.Contains("JacksOrBetter has no row for FullHouse"));
}

// The factor is applied before rounding. TwoPair at level 2 is 2.5 x 2 = 5 coins, or 500 at
// denomination 100; rounding 2.5 first would give 2 x 2 coins and only 400.
TEST(GameModePayoutTest, WinsRoundHalfToEvenThenMultiplyByDenomination) {
    const GameModePayout table = Table(GameMode::JacksOrBetter, {{Hand::RoyalFlush, 250}, {Hand::TwoPair, 2.5f},
                                                                 {Hand::Flush, 1.5f}, {Hand::Straight, 0.75f}});
    const struct {
        Hand hand;
        int32_t betLevel;
        uint64_t denomination;
        uint64_t win;
    } cases[] = {
        {Hand::TwoPair, 1, 100, 200},       // 2.5 -> 2
        {Hand::TwoPair, 2, 100, 500},       // 5.0
        {Hand::TwoPair, 3, 1, 8},           // 7.5 -> 8
        {Hand::Flush, 1, 10, 20},           // 1.5 -> 2
        {Hand::Straight, 1, 1, 1},          // 0.75 -> 1
        {Hand::Straight, 2, 1, 2},          // 1.5 -> 2
        {Hand::RoyalFlush, 5, 100, 400000},  // 16 x 250
        {Hand::RoyalFlush, 4, 1, 1000},
        {Hand::NONE, 5, 100, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.CalculateWin(c.hand, c.betLevel, c.denomination), c.win)
            << static_cast<int>(c.hand) << " at " << c.betLevel;
    }
    // The hand is worth 16 x 250 = 4000 coins, so a tenth of the 64-bit maximum as denomination
    // would overflow, and the win is capped instead of wrapping.
    EXPECT_EQ(table.CalculateWin(Hand::RoyalFlush, 5, UINT64_MAX / 10), UINT64_MAX) << "saturates";
}

// The halves are exact in binary, so they are real ties: 0.5 and 2.5 go down to an even number,
// 1.5 and 3.5 go up to one. 2.49 and 2.51 show that values beside a tie go to the nearer side.
TEST(GameModePayoutTest, RoundToCoins) {
    const std::pair<float, uint64_t> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {2.49f, 2},
                                                {2.51f, 3}, {-3.0f, 0}, {0.0f, 0}, {4000.0f, 4000}};
    for (const auto& [value, coins] : cases) EXPECT_EQ(GameModePayout::RoundToCoins(value), coins) << value;
}

TEST(GameModePayoutTest, JackpotReferenceUsesTheVariantsRoyalRowAtBetLevelFive) {
    // Both royal rows are present with different pays, so the result shows which was chosen: 16 x
    // 250 x 100 = 400000 for RoyalFlush, 16 x 800 x 100 = 1280000 for NaturalRoyalFlush.
    const std::vector<PayoutHandValue> rows{{Hand::RoyalFlush, 250}, {Hand::NaturalRoyalFlush, 800}};
    EXPECT_EQ(Table(GameMode::BonusVideoPoker, rows).JackpotPayTableWin(100), 400000u);
    EXPECT_EQ(Table(GameMode::DeucesWild, rows).JackpotPayTableWin(100), 1280000u);
    EXPECT_EQ(Table(GameMode::DoubleJokerPoker, rows).JackpotPayTableWin(1), 12800u);
}

// FiveOfAKind at 0 appears among the four names but leaves only three texts in each column.
TEST(GameModePayoutTest, NamesListEveryRowButColumnsSkipRowsNotAboveZero) {
    const GameModePayout table = Table(GameMode::JokerPoker, {{Hand::NaturalRoyalFlush, 250},
                                                              {Hand::FiveOfAKind, 0},
                                                              {Hand::TwoPair, 2.5f},
                                                              {Hand::KingsOrBetter, 1}});
    EXPECT_EQ(table.GetPayoutHandNames(),
              (std::vector<std::string>{"NATURAL ROYAL FLUSH", "FIVE OF A KIND", "TWO PAIR", "KINGS OR BETTER"}));
    EXPECT_EQ(table.GetPayoutColumnStringValues(0), (std::vector<std::string>{"250", "2.5", "1"}));
    EXPECT_EQ(table.GetPayoutColumnStringValues(1), (std::vector<std::string>{"500", "5", "2"}));
    // Column texts are not rounded to coins: TwoPair shows 2.5 x 5 = 12.5, while a win at that
    // level is rounded to 12.
    EXPECT_EQ(table.GetPayoutColumnStringValues(4), (std::vector<std::string>{"4000", "12.5", "5"}));
    // The float nearest to 0.1 is not exactly 0.1; the text is the shortest one that reads back as
    // the same float. The next check rules out exponent notation.
    EXPECT_EQ(GameModePayout::FormatPayoutValue(0.1f), "0.1");
    EXPECT_EQ(GameModePayout::FormatPayoutValue(1000000.0f), "1000000");
}

}  // namespace
}  // namespace orv
