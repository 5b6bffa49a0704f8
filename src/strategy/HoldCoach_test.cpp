/*
 * Runs the coach on the shipped paytables and compares its advice with values worked out by hand.
 * In the coach tests a hold is a five-bit mask whose bit i keeps the card at position i, so the
 * order of the card texts decides the expected numbers. Each coach is waited for before it is
 * asked for advice or charts. The grading and record tests build HoldAdvice values directly and
 * need no tables.
 */
#include "strategy/HoldCoach.h"

#include <gtest/gtest.h>

#include "platform/files/Assets.h"
#include "rules/Payouts.h"
#include "strategy/CardText.h"
#include "strategy/CoachRecord.h"

namespace orv {
namespace {

// The payouts are parsed on the first call and kept until the program ends, so the returned
// references stay valid across tests.
const GameModePayout& ShippedTable(GameMode mode) {
    static const Payouts payouts = *Payouts::FromJsonText(*platform::ReadFileText(ORV_ASSETS_DIR "/paytables.json"));
    return *payouts.FindGameModePayoutByMode(mode);
}

// Text i becomes the card at position i, and so bit i of a hold; five texts are expected.
std::array<Card, 5> Cards(std::initializer_list<const char*> texts) {
    std::array<Card, 5> cards;
    size_t i = 0;
    for (const char* text : texts) cards[i++] = *CardText::Parse(text);
    return cards;
}

TEST(HoldCoachTest, JudgesTheChosenHoldAgainstTheBest) {
    const HoldCoach coach(GameMode::JacksOrBetter, ShippedTable(GameMode::JacksOrBetter));
    coach.WaitReady();
    ASSERT_TRUE(coach.Ready());
    std::array<Card, 5> cards = Cards({"Kh", "Tc", "Qh", "Jh", "Th"});
    cards[1].HasHold = cards[4].HasHold = true;  // the low pair
    const std::optional<HoldAdvice> pair = coach.Advise(cards, HoldCoach::HeldOf(cards), 5);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->chosenHeld, 0b10010);
    EXPECT_EQ(pair->bestHeld, 0b11101);
    // The four hearts draw one of 47 cards: 800 for the royal, 50 for the straight flush, 7
    // flushes at 6, 6 straights at 4 and 9 high pairs at 1 add up to 925.
    EXPECT_NEAR(pair->bestValue, 925.0 / 47.0, 1e-12);
    EXPECT_TRUE(pair->Mistake());
    const std::optional<HoldAdvice> best = coach.Advise(cards, 0b11101, 5);
    EXPECT_FALSE(best->Mistake());
    EXPECT_EQ(best->chosenValue, best->bestValue);

    // Below the maximum bet the royal flush pays 250 per credit; a jackpot prices it.
    const std::array<Card, 5> aces = Cards({"Ah", "Kh", "Qh", "As", "5d"});
    EXPECT_EQ(coach.Advise(aces, 0, 1)->bestHeld, 0b01001);
    EXPECT_EQ(coach.Advise(aces, 0, 5)->bestHeld, 0b01001);
    // 2,000,000 coins over 5 credits of 100 coins are 4000 per credit.
    const double jackpot = HoldCoach::RoyalPerCredit(2'000'000, 5, 100);
    EXPECT_EQ(jackpot, 4000.0);
    // At 40000 per credit the three royal cards at positions 0 to 2 overtake the pair of aces at 0
    // and 3.
    EXPECT_EQ(coach.Advise(aces, 0, 5, 40000.0)->bestHeld, 0b00111);

    // Nothing for what is no hand of the deck or no bet.
    EXPECT_FALSE(coach.Advise(Cards({"Ah", "Ah", "Qh", "As", "5d"}), 0, 5));
    // The joker is refused because this mode's deck has none.
    EXPECT_FALSE(coach.Advise(Cards({"Ah", "X", "Qh", "As", "5d"}), 0, 5));
    EXPECT_FALSE(coach.Advise(aces, 0, 0));
    EXPECT_FALSE(coach.Advise(aces, 0, 6));
}

TEST(HoldCoachTest, HoldsOfEqualValueAreNoMistake) {
    const HoldCoach coach(GameMode::DeucesWild, ShippedTable(GameMode::DeucesWild));
    coach.WaitReady();
    const std::array<Card, 5> cards = Cards({"2s", "2h", "9c", "2d", "2c"});
    // Four deuces pay the same with or without the nine, so either mask is right, while keeping
    // two of them gives value away.
    EXPECT_FALSE(coach.Advise(cards, 0b11011, 5)->Mistake());
    EXPECT_FALSE(coach.Advise(cards, 0b11111, 5)->Mistake());
    EXPECT_TRUE(coach.Advise(cards, 0b00011, 5)->Mistake());
}

TEST(HoldCoachTest, GradesAHoldRightCloseOrWrong) {
    struct Case {
        double chosen, best;
        HoldAdvice::Grade grade;
    };
    // The cases lie just on either side of both limits, Tolerance and CloseCost.
    const Case cases[] = {
        {2.0, 2.0, HoldAdvice::Grade::Right},
        {2.0 - HoldCoach::Tolerance / 2, 2.0, HoldAdvice::Grade::Right},
        {2.0 - HoldCoach::Tolerance * 2, 2.0, HoldAdvice::Grade::Close},
        {2.0 - HoldAdvice::CloseCost * 0.99, 2.0, HoldAdvice::Grade::Close},
        {2.0 - HoldAdvice::CloseCost * 1.01, 2.0, HoldAdvice::Grade::Wrong},
    };
    for (const Case& c : cases) {
        // The two masks differ in every case, so the grade has to come from the values alone.
        const HoldAdvice advice{1, c.chosen, 3, c.best};
        EXPECT_EQ(advice.Graded(), c.grade) << c.chosen;
        // A shortfall within the tolerance costs exactly zero, not the tiny difference.
        EXPECT_EQ(advice.Cost(), advice.Mistake() ? c.best - c.chosen : 0.0);
    }
}

TEST(HoldCoachTest, SharesOneCoachPerPaytableAndNamesTheChartsRules) {
    const std::shared_ptr<const HoldCoach> coach =
        HoldCoach::For(GameMode::JacksOrBetter, ShippedTable(GameMode::JacksOrBetter));
    EXPECT_EQ(HoldCoach::For(GameMode::JacksOrBetter, ShippedTable(GameMode::JacksOrBetter)), coach);
    coach->WaitReady();
    ASSERT_TRUE(coach->ChartsReady());
    EXPECT_FALSE(coach->Chart(0));
    // Levels 1 to 4 share the chart of the 250 royal; level 5 plays for 800.
    EXPECT_EQ(coach->Chart(1), coach->Chart(4));
    EXPECT_NE(coach->Chart(1), coach->Chart(5));
    EXPECT_EQ(coach->Chart(5)->Royal(), 800.0);
    EXPECT_NEAR(coach->Chart(5)->PerfectReturn(), 0.99543904, 1e-8);
    // Another paytable makes another coach.
    GameModePayout other = ShippedTable(GameMode::JacksOrBetter);
    // One changed pay is enough to need a different coach.
    other.hands.back().value += 1;
    EXPECT_NE(HoldCoach::For(GameMode::JacksOrBetter, other), coach);
}

TEST(CoachRecordTest, CountsBestHoldsAndTheCoinsGivenAway) {
    CoachRecord record;
    // An empty record counts as fully accurate, which avoids dividing by zero hands.
    EXPECT_EQ(record.Accuracy(), 1.0);
    record.Add(HoldAdvice{3, 2.0, 3, 2.0}, 5, 25);
    record.Add(HoldAdvice{1, 0.5, 3, 2.0}, 5, 25);  // 1.5 per credit on 5 credits of 25 coins
    record.Add(HoldAdvice{1, 1.99995, 3, 2.0}, 1, 1);  // within the tolerance
    EXPECT_EQ(record.Hands(), 3u);
    EXPECT_EQ(record.BestHands(), 2u);
    EXPECT_DOUBLE_EQ(record.Accuracy(), 2.0 / 3.0);
    // Only the second hand costs anything: 1.5 * 5 * 25 = 187.5.
    EXPECT_DOUBLE_EQ(record.CoinsGivenAway(), 187.5);
}

}  // namespace
}  // namespace orv
