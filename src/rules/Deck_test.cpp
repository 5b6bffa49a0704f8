/*
 * Checks the deck's order, shuffle, drawing and stacking. ScriptedRandom makes a shuffle
 * predictable and records the ranges asked for, seeded generators make the other shuffles
 * repeatable, and Keys compares contents regardless of order.
 */
#include "rules/Deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "testing/LogCapture.h"

namespace orv {
namespace {

// Answers Range with scripted offsets from the minimum and records every call.
class ScriptedRandom final : public platform::Random {
public:
    explicit ScriptedRandom(std::deque<int32_t> offsets = {}) : offsets_(std::move(offsets)) {}

    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        calls.emplace_back(minInclusive, maxExclusive);
        int32_t offset = 0;
        // Once the script runs out the offset stays 0, so Range returns its minimum and Shuffle
        // leaves that card in place.
        if (!offsets_.empty()) {
            offset = offsets_.front();
            offsets_.pop_front();
        }
        return minInclusive + offset;
    }

    std::vector<std::pair<int32_t, int32_t>> calls;

private:
    std::deque<int32_t> offsets_;
};

// Sorted number and suit pairs, so two lists are equal when they hold the same cards the same
// number of times, whatever their order.
std::vector<std::pair<int32_t, Suit>> Keys(const std::vector<Card>& cards) {
    std::vector<std::pair<int32_t, Suit>> keys;
    for (const Card& card : cards) keys.emplace_back(card.CardNumber, card.CardSuit);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(DeckTest, OrderedCardsRunAceToKingBySuitValueThenJokers) {
    const std::vector<Card> cards = Deck::OrderedCards(2);
    ASSERT_EQ(cards.size(), 54u);
    EXPECT_EQ(cards[0], Card(CardNumber::Ace, Suit::Spades));
    EXPECT_EQ(cards[12], Card(CardNumber::King, Suit::Spades));
    EXPECT_EQ(cards[13], Card(CardNumber::Ace, Suit::Hearts));
    // Each suit takes 13 places, so the third suit starts at index 26 and the jokers follow at 52.
    EXPECT_EQ(cards[26], Card(CardNumber::Ace, Suit::Clubs));
    EXPECT_EQ(cards[51], Card(CardNumber::King, Suit::Diamonds));
    EXPECT_EQ(cards[52], Card::Joker());
    EXPECT_EQ(cards[53], Card::Joker());
    // A negative joker count adds none and still yields the full 52 cards.
    EXPECT_EQ(Deck::OrderedCards(-1).size(), 52u);
}

TEST(DeckTest, InitDeckWithTwoJokersHolds52DistinctCardsAndTwoJokers) {
    platform::MersenneRandom random(7);
    Deck deck(random);
    deck.InitDeck(2);
    ASSERT_EQ(deck.cards.size(), 54u);
    // The set drops duplicates, so a size of 52 proves that the natural cards are all different.
    std::set<std::pair<int32_t, Suit>> naturals;
    int jokers = 0;
    for (const Card& card : deck.cards) {
        if (card == Card::Joker()) {
            ++jokers;
        } else {
            naturals.emplace(card.CardNumber, card.CardSuit);
        }
        EXPECT_FALSE(card.HasHold);
    }
    EXPECT_EQ(jokers, 2);
    EXPECT_EQ(naturals.size(), 52u);
    EXPECT_NE(deck.cards, Deck::OrderedCards(2)) << "InitDeck shuffles";
}

TEST(DeckTest, ShuffleIsForwardFisherYates) {
    // Offsets from i: position 0 swaps with 2, 1 with 3, 2 stays, 3 stays.
    ScriptedRandom random({2, 2, 0, 0});
    Deck deck(random);
    deck.cards = {Card(1, Suit::Spades), Card(2, Suit::Spades), Card(3, Suit::Spades), Card(4, Suit::Spades)};
    // From 1 2 3 4, step 0 swaps places 0 and 2 for 3 2 1 4, and step 1 swaps places 1 and 3 for 3
    // 4 1 2. The last two steps change nothing.
    deck.Shuffle();
    // The lower bound rises with each step while the upper bound stays at the deck size; a
    // backward shuffle would ask for other ranges.
    const std::vector<std::pair<int32_t, int32_t>> expectedCalls{{0, 4}, {1, 4}, {2, 4}, {3, 4}};
    EXPECT_EQ(random.calls, expectedCalls);
    const std::vector<Card> expected{Card(3, Suit::Spades), Card(4, Suit::Spades), Card(1, Suit::Spades),
                                     Card(2, Suit::Spades)};
    EXPECT_EQ(deck.cards, expected);
}

TEST(DeckTest, ShuffleKeepsTheCardsAndUsesTheSharedGeneratorByDefault) {
    auto scripted = std::make_unique<ScriptedRandom>(std::deque<int32_t>{1});
    // Ownership moves to the shared slot on the next line, so this pointer is for reading the
    // calls while the generator is still installed.
    ScriptedRandom* shared = scripted.get();
    platform::Random::SetShared(std::move(scripted));
    Deck deck;
    deck.cards = {Card(5, Suit::Hearts), Card(6, Suit::Hearts)};
    // The one scripted offset swaps the two cards at step 0; step 1 finds the script empty and
    // keeps its card.
    deck.Shuffle();
    EXPECT_EQ(shared->calls.size(), 2u);
    EXPECT_EQ(deck.cards, (std::vector<Card>{Card(6, Suit::Hearts), Card(5, Suit::Hearts)}));
    // Takes the scripted generator out again so that later shuffles don't use it.
    platform::Random::SetShared(nullptr);

    Deck one;
    one.cards = {Card(9, Suit::Clubs)};
    // With a single card the range is 0 to 1 exclusive, so the card can only swap with itself.
    one.Shuffle();
    EXPECT_EQ(one.cards, std::vector<Card>{Card(9, Suit::Clubs)});

    platform::MersenneRandom random(42);
    Deck full(random);
    full.cards = Deck::OrderedCards(1);
    full.Shuffle();
    // A shuffle may reorder cards but must not lose or double one.
    EXPECT_EQ(Keys(full.cards), Keys(Deck::OrderedCards(1)));
}

TEST(DeckTest, DrawTakesFromTheEndAndReturnsNothingWhenEmpty) {
    Deck deck;
    deck.cards = {Card(1, Suit::Clubs), Card(13, Suit::Diamonds)};
    EXPECT_EQ(deck.Draw(), Card(13, Suit::Diamonds));
    EXPECT_EQ(deck.Draw(), Card(1, Suit::Clubs));
    EXPECT_EQ(deck.Draw(), std::nullopt);
    EXPECT_TRUE(deck.cards.empty());
}

TEST(DeckTest, SetCardsOnTopOfDeckMovesCardsSoTheLastIsDrawnFirst) {
    testing::LogCapture log;
    platform::MersenneRandom random(3);
    Deck deck(random);
    deck.InitDeck(0);
    const std::vector<Card> top{Card(1, Suit::Hearts), Card(10, Suit::Hearts), Card(11, Suit::Hearts),
                                Card(12, Suit::Hearts), Card(13, Suit::Hearts)};
    deck.SetCardsOnTopOfDeck(top);
    EXPECT_EQ(deck.cards.size(), 52u);
    // The five cards were moved, not added: the deck still holds each of the 52 once.
    EXPECT_EQ(Keys(deck.cards), Keys(Deck::OrderedCards(0)));
    // Read backwards because the last card given lies on top: king first, ace last.
    for (auto it = top.rbegin(); it != top.rend(); ++it) EXPECT_EQ(deck.Draw(), *it);
    // The single empty line comes from SetCardsOnTopOfDeck; the shuffle in InitDeck logs nothing.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{""});
}

TEST(DeckTest, SetCardsOnTopOfDeckAcceptsAViewOfItsOwnCards) {
    Deck deck;
    deck.cards = {Card(2, Suit::Clubs), Card(3, Suit::Clubs), Card(4, Suit::Clubs)};
    // The span looks into the very vector being changed. The call has to copy 2 and 3 before
    // erasing them, which leaves 4, and then append them to give 4 2 3.
    deck.SetCardsOnTopOfDeck(std::span<const Card>(deck.cards.data(), 2));
    EXPECT_EQ(deck.cards, (std::vector<Card>{Card(4, Suit::Clubs), Card(2, Suit::Clubs), Card(3, Suit::Clubs)}));
}

}  // namespace
}  // namespace orv
