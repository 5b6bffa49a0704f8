/*
 * Checks the card's ace-high value, and that equality and hash leave the hold flag out so held and
 * unheld copies match in containers.
 */
#include "rules/Card.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace orv {
namespace {

// The ace is stored as 1 but must rank as 14, above the king's 13; the other numbers pass through
// unchanged.
TEST(CardTest, CardValueRanksAceHigh) {
    const struct {
        CardNumber number;
        int32_t value;
    } cases[] = {{CardNumber::Ace, 14}, {CardNumber::King, 13}, {CardNumber::Two, 2}, {CardNumber::Ten, 10}};
    for (const auto& c : cases) EXPECT_EQ(Card(c.number, Suit::Clubs).CardValue(), c.value) << int(c.number);
}

TEST(CardTest, EqualityAndHashIgnoreHold) {
    Card held(CardNumber::Ace, Suit::Spades);
    held.HasHold = true;
    const Card plain(CardNumber::Ace, Suit::Spades);
    EXPECT_EQ(held, plain);
    EXPECT_NE(plain, Card(CardNumber::Ace, Suit::Hearts));
    EXPECT_NE(plain, Card(CardNumber::Two, Suit::Spades));
    EXPECT_EQ(Card::Joker(), Card::Joker());

    // number XOR suit
    EXPECT_EQ(Card(CardNumber::Queen, Suit::Diamonds).GetHashCode(), 12 ^ 4);
    EXPECT_EQ(std::hash<Card>{}(held), std::hash<Card>{}(plain));
    // The two aces of spades collapse into one entry, and the ace of hearts makes the second.
    const std::unordered_set<Card> set{held, plain, Card(CardNumber::Ace, Suit::Hearts)};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace orv
