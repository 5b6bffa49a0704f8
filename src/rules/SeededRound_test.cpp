/*
 * Checks that a seed fixes the deck, that a bad seed yields nothing, and that the draw fills open
 * slots in order. The second test stacks seven known cards, so its expected hands do not depend on
 * the shuffle.
 */
#include "rules/SeededRound.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv {
namespace {

constexpr const char* kSeed = "00112233445566778899aabbccddeeff";

TEST(SeededRoundTest, TheSeedFixesTheVariantsDeckAndABadSeedDealsNothing) {
    const auto deck = SeededRound::DealingDeck(GameMode::DoubleJokerPoker, kSeed, {});
    ASSERT_TRUE(deck);
    // 52 suited cards and the variant's two jokers.
    EXPECT_EQ(deck->cards.size(), 54u);
    EXPECT_EQ(std::count(deck->cards.begin(), deck->cards.end(), Card::Joker()), 2);
    EXPECT_EQ(SeededRound::DealingDeck(GameMode::DoubleJokerPoker, kSeed, {})->cards, deck->cards);
    EXPECT_NE(SeededRound::DealingDeck(GameMode::DoubleJokerPoker, "00112233445566778899aabbccddeefe", {})->cards,
              deck->cards);
    // Same cards as the ordered deck, so a difference shows that they were shuffled.
    EXPECT_NE(deck->cards, Deck::OrderedCards(2));
    EXPECT_FALSE(SeededRound::DealingDeck(GameMode::JacksOrBetter, "not a seed", {}));

    Deck kept;
    kept.cards = Deck::OrderedCards(0);
    // A rejected seed must leave the deck that was already there untouched.
    EXPECT_FALSE(kept.InitDeckFromSeed(0, "xyz"));
    EXPECT_EQ(kept.cards, Deck::OrderedCards(0));
}

TEST(SeededRoundTest, TheDrawReplacesTheCardsNotHeldLeftToRightFromTheStackedDeck) {
    // Stacked as the table stacks: the last card is dealt first.
    const std::vector<Card> stacked{Card(2, Suit::Clubs),  Card(3, Suit::Clubs),  Card(13, Suit::Hearts),
                                    Card(12, Suit::Hearts), Card(11, Suit::Hearts), Card(10, Suit::Hearts),
                                    Card(1, Suit::Hearts)};
    // Holding all five skips the draw, so the result must equal the deal, as checked below.
    const auto none = SeededRound::FinalCards(GameMode::JacksOrBetter, kSeed, stacked, {true, true, true, true, true});
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, (std::array<Card, 5>{Card(1, Suit::Hearts), Card(10, Suit::Hearts), Card(11, Suit::Hearts),
                                           Card(12, Suit::Hearts), Card(13, Suit::Hearts)}));
    EXPECT_EQ(SeededRound::DealtCards(GameMode::JacksOrBetter, kSeed, stacked), none);
    // Slots 0 and 3 are open: the 3 of clubs, next beneath the royal, goes to slot 0 and the 2 of
    // clubs to slot 3.
    const auto two = SeededRound::FinalCards(GameMode::JacksOrBetter, kSeed, stacked, {false, true, true, false, true});
    EXPECT_EQ(*two, (std::array<Card, 5>{Card(3, Suit::Clubs), Card(10, Suit::Hearts), Card(11, Suit::Hearts),
                                          Card(2, Suit::Clubs), Card(13, Suit::Hearts)}));
}

}  // namespace
}  // namespace orv
