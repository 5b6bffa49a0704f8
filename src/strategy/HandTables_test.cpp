/*
 * Checks the hand tables against the rules evaluator and against card numbers worked out by hand.
 * The first test walks the hands of each listed variant's deck with a running counter in place of
 * the colex rank, so it covers the order of the table as well as its contents. The second sends
 * cards through Indexes and back through CardAt, then tries hands that must be refused.
 */
#include "strategy/HandTables.h"

#include <gtest/gtest.h>

#include <array>

#include "rules/Deck.h"
#include "rules/Engine.h"
#include "rules/EnumExtensions.h"
#include "testing/EveryHand.h"

namespace orv {
namespace {

using testing::ForEveryHand;

// The table classifies every hand of the deck as the evaluator does, for one variant
// of each evaluator.
TEST(HandTablesTest, EveryHandHasTheEvaluatorsCategory) {
    for (const GameMode mode :
         {GameMode::JacksOrBetter, GameMode::TensOrBetter, GameMode::BonusVideoPoker, GameMode::TripleBonus,
          GameMode::DoubleDoubleBonus, GameMode::TripleDoubleBonus, GameMode::DeucesWild,
          GameMode::DoubleBonusDeuces, GameMode::SuperBonusDeuces, GameMode::JokerPoker,
          GameMode::DoubleJokerPoker}) {
        SCOPED_TRACE(EnumExtensions::GetName(mode));
        const HandTables tables(mode);
        const int n = tables.DeckSize();
        std::vector<Card> deck(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) deck[static_cast<size_t>(i)] = HandTables::CardAt(i);
        // Equals the colex rank only if ForEveryHand visits the hands in ascending colex order;
        // another order would show up as wrong categories.
        uint32_t rank = 0;
        int wrong = 0;
        std::array<Card, 5> hand;
        ForEveryHand(n, [&](const std::array<int, 5>& cards) {
            for (size_t i = 0; i < 5; ++i) hand[i] = deck[static_cast<size_t>(cards[i])];
            const Hand expected = Engine::Evaluate(mode, hand);
            const Hand got = tables.Categories()[tables.CategoryOfHand(rank++)];
            // Reports the first three failures but goes on counting; the lookup has already
            // advanced rank, hence the minus one in the message.
            if (got != expected && ++wrong <= 3) {
                ADD_FAILURE() << "hand " << rank - 1 << ": " << EnumExtensions::GetName(got) << " instead of "
                              << EnumExtensions::GetName(expected);
            }
        });
        EXPECT_EQ(rank, HandTables::Binomial(n, 5));
        EXPECT_EQ(wrong, 0);
        // The empty set is contained in every hand once.
        uint64_t all = 0;
        // Each hand has one category, so the counts add up to the number of hands, 2,598,960 for
        // 52 cards.
        for (const uint32_t count : tables.ContainingAll(0, 0)) all += count;
        EXPECT_EQ(all, HandTables::Binomial(n, 5));
    }
}

TEST(HandTablesTest, IndexesRefuseCardsOutsideTheDeck) {
    const Card ah(1, Suit::Hearts), kd(13, Suit::Diamonds), two(2, Suit::Spades), five(5, Suit::Clubs);
    const Card joker = Card::Joker();
    const std::array<Card, 5> plain{ah, kd, two, five, Card(9, Suit::Spades)};
    const auto indexes = HandTables::Indexes(plain, 0);
    ASSERT_TRUE(indexes);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(HandTables::CardAt((*indexes)[i]), plain[i]);

    const std::array<Card, 5> twoJokers{ah, joker, kd, joker, five};
    // The result keeps the dealt order: the five of clubs is (5 - 1) * 4 + 2 = 18 and stays last.
    EXPECT_EQ(HandTables::Indexes(twoJokers, 2), (std::array<int, 5>{1, 52, 51, 53, 18}));
    EXPECT_FALSE(HandTables::Indexes(twoJokers, 1));
    EXPECT_FALSE(HandTables::Indexes(std::array<Card, 5>{ah, joker, kd, two, five}, 0));
    EXPECT_FALSE(HandTables::Indexes(std::array<Card, 5>{ah, ah, kd, two, five}, 0));
    EXPECT_FALSE(HandTables::Indexes(std::array<Card, 5>{Card(0, Suit::Hearts), ah, kd, two, five}, 0));
    // The joker suit with an ordinary number is refused even where the deck holds two jokers.
    EXPECT_FALSE(HandTables::Indexes(std::array<Card, 5>{Card(3, JokerSuit), ah, kd, two, five}, 2));
}

}  // namespace
}  // namespace orv
