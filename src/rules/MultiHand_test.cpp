/*
 * Tests the extra hands by rule and by statistics. The first tests compare the batch of hands with
 * single-hand replays, with the main hand from SeededRound and with the cards a deck can supply,
 * then cover bad input and stacked decks. A further test pays hand-picked cards. The last one
 * plays many rounds under a fixed holding rule, using FixedHold and Bin, to show that the extra
 * hands are distributed like the main hand and do not follow it.
 */
#include "rules/MultiHand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "platform/random/SeedRandom.h"
#include "rules/Deck.h"
#include "rules/Engine.h"
#include "rules/SeededRound.h"
#include "rules/Utils.h"

namespace orv {
namespace {

using platform::SeedRandom;

constexpr const char* kSeed = "00112233445566778899aabbccddeeff";

// Bit i of `bits` holds slot i, so 5 (binary 101) holds slots 0 and 2, and 31 holds all five.
std::array<bool, 5> HeldMask(int bits) {
    std::array<bool, 5> held{};
    for (size_t i = 0; i < held.size(); ++i) held[i] = (bits >> i & 1) != 0;
    return held;
}

// Times each card occurs in `cards`.
std::map<std::pair<int32_t, Suit>, int> Counts(std::span<const Card> cards) {
    // Rank and suit together form the key, so the two jokers of a deck, being equal cards, add up
    // to 2 under one key.
    std::map<std::pair<int32_t, Suit>, int> counts;
    for (const Card& card : cards) ++counts[{card.CardNumber, card.CardSuit}];
    return counts;
}

TEST(MultiHandTest, EveryHandKeepsTheHoldsAndDrawsFromItsOwnCopyOfWhatTheDealLeft) {
    // A fixed generator seed repeats the same rounds on each run.
    platform::MersenneRandom random(29);
    for (const GameMode mode : {GameMode::JacksOrBetter, GameMode::JokerPoker, GameMode::DoubleJokerPoker}) {
        const auto deck = Counts(Deck::OrderedCards(Utils::JokerCount(mode)));
        int roundsWithACardInTwoHands = 0;
        for (int round = 0; round < 200; ++round) {
            const std::string seed = SeedRandom::NewHex(random);
            // The remainder walks through all 32 hold patterns, each used at least six times in
            // 200 rounds.
            const std::array<bool, 5> held = HeldMask(round % 32);
            const std::array<Card, 5> dealt = *SeededRound::DealtCards(mode, seed, {});
            const auto hands = MultiHand::ExtraHandsFinalCards(mode, seed, {}, held, dealt, 10);
            ASSERT_EQ(hands.size(), 9u);
            EXPECT_EQ(MultiHand::FinalCards(mode, seed, {}, held, 0), SeededRound::FinalCards(mode, seed, {}, held));
            std::map<std::pair<int32_t, Suit>, int> drawnByHands;
            for (size_t index = 0; index < hands.size(); ++index) {
                const auto& hand = hands[index];
                // Replaying one hand by index must give the same cards as building the whole
                // batch.
                EXPECT_EQ(MultiHand::FinalCards(mode, seed, {}, held, static_cast<int>(index) + 1), hand);
                // The deal and this hand's draws together are part of one deck: no card repeats.
                std::vector<Card> seen(dealt.begin(), dealt.end());
                for (size_t slot = 0; slot < 5; ++slot) {
                    if (held[slot]) {
                        EXPECT_EQ(hand[slot], dealt[slot]);
                    } else {
                        // Only drawn cards are added, because the held ones are already in `seen`
                        // from the deal and would count twice.
                        seen.push_back(hand[slot]);
                        ++drawnByHands[{hand[slot].CardNumber, hand[slot].CardSuit}];
                    }
                }
                for (const auto& [card, count] : Counts(seen)) {
                    // The limit is the deck's own count: 1 for a suited card, 2 for the joker with
                    // two jokers. A card foreign to the variant makes at() throw, which fails the
                    // test too.
                    EXPECT_LE(count, deck.at(card)) << seed << " hand " << index + 1;
                }
            }
            if (std::any_of(drawnByHands.begin(), drawnByHands.end(), [](const auto& c) { return c.second > 1; })) {
                ++roundsWithACardInTwoHands;
            }
            // With all five held nothing is drawn, so each hand must equal the deal.
            if (held == HeldMask(31)) {
                EXPECT_TRUE(std::all_of(hands.begin(), hands.end(), [&](const auto& hand) { return hand == dealt; }));
            }
        }
        // With two draws or more, nine hands drawing from 47 cards nearly always share one.
        EXPECT_GT(roundsWithACardInTwoHands, 150) << static_cast<int>(mode);
    }
}

TEST(MultiHandTest, TheSeedAndHandIndexFixEachHandAndBadInputsGiveNoHands) {
    // Nothing is held, so all five slots show the outcome of each hand's shuffle.
    const std::array<bool, 5> none{};
    const auto dealt = *SeededRound::DealtCards(GameMode::JacksOrBetter, kSeed, {});
    const auto ten = MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, kSeed, {}, none, dealt, 10);
    EXPECT_EQ(MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, kSeed, {}, none, dealt, 10), ten);
    // Fewer hands are the first hands of more.
    const auto three = MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, kSeed, {}, none, dealt, 3);
    ASSERT_EQ(three.size(), 2u);
    EXPECT_TRUE(std::equal(three.begin(), three.end(), ten.begin()));
    // Would fail if the stream were restarted for each hand, since every copy would then be
    // shuffled alike.
    for (size_t i = 1; i < ten.size(); ++i) EXPECT_NE(ten[i], ten[0]);
    // The extra hands use a stream of their own, so hand 1 must not repeat the main hand.
    EXPECT_NE(ten[0], *SeededRound::FinalCards(GameMode::JacksOrBetter, kSeed, {}, none));
    // Only the last digit of the seed differs and `dealt` is unchanged, so the difference comes
    // from the shuffles alone.
    EXPECT_NE(MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, "00112233445566778899aabbccddeefe", {}, none,
                                              dealt, 10),
              ten);

    // A count of 1 means the main hand alone; -3 and 11 lie outside the range on either side.
    EXPECT_TRUE(MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, kSeed, {}, none, dealt, 1).empty());
    EXPECT_TRUE(MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, kSeed, {}, none, dealt, -3).empty());
    EXPECT_TRUE(MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, kSeed, {}, none, dealt, 11).empty());
    // Index 9 is the tenth hand, which is the last of the nine extra ones; index 10 is already
    // past the largest round.
    EXPECT_EQ(MultiHand::FinalCards(GameMode::JacksOrBetter, kSeed, {}, none, 9), ten.back());
    EXPECT_FALSE(MultiHand::FinalCards(GameMode::JacksOrBetter, kSeed, {}, none, 10));
    EXPECT_FALSE(MultiHand::FinalCards(GameMode::JacksOrBetter, kSeed, {}, none, std::numeric_limits<int>::max()));
    EXPECT_TRUE(MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, "not a seed", {}, none, dealt, 10).empty());
    EXPECT_FALSE(MultiHand::FinalCards(GameMode::JacksOrBetter, "not a seed", {}, none, 3));
    EXPECT_FALSE(MultiHand::FinalCards(GameMode::JacksOrBetter, kSeed, {}, none, -1));
}

TEST(MultiHandTest, StackedCardsLeftAfterTheDealTopEveryHandsCopy) {
    // The last stacked card is dealt first: the royal is dealt, the clubs lie beneath it.
    const std::vector<Card> stacked{Card(2, Suit::Clubs),  Card(3, Suit::Clubs),  Card(13, Suit::Hearts),
                                    Card(12, Suit::Hearts), Card(11, Suit::Hearts), Card(10, Suit::Hearts),
                                    Card(1, Suit::Hearts)};
    // Slots 0 and 3 are open and two clubs lie beneath the royal, so each hand draws the 3 and
    // then the 2 of clubs and never reaches its shuffled part. That makes every hand equal to the
    // main one.
    const std::array<bool, 5> held{false, true, true, false, true};
    const auto dealt = *SeededRound::DealtCards(GameMode::JacksOrBetter, kSeed, stacked);
    const auto main = *SeededRound::FinalCards(GameMode::JacksOrBetter, kSeed, stacked, held);
    for (const auto& hand : MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, kSeed, stacked, held, dealt, 5)) {
        EXPECT_EQ(hand, main);
    }
    // A stack of the five dealt cards only: every hand draws from the 47 others, none from the stack.
    const std::span<const Card> deal(stacked.begin() + 2, stacked.end());
    const auto hands = MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, kSeed, deal, held, dealt, 10);
    ASSERT_EQ(hands.size(), 9u);
    for (const auto& hand : hands) {
        for (size_t slot : {0u, 3u}) EXPECT_EQ(std::count(deal.begin(), deal.end(), hand[slot]), 0);
    }
    // With no stacked card left on top, the draws come from separately shuffled copies, so the
    // hands must not all agree.
    EXPECT_FALSE(std::all_of(hands.begin(), hands.end(), [&](const auto& hand) { return hand == hands[0]; }));
}

TEST(MultiHandTest, PaysEachHandFromThePaytablesVariantAndSumsTheWins) {
    const GameModePayout paytable{.gameId = GameMode::DeucesWild,
                                  .hands = {{Hand::NaturalRoyalFlush, 250.0f}, {Hand::ThreeOfAKind, 1.0f}}};
    // In order: a royal flush without a deuce, a wild deuce joining two nines for three of a kind,
    // and a deuce with four unrelated cards, which makes only a pair and has no row.
    const std::vector<std::array<Card, 5>> hands{
        {Card(1, Suit::Hearts), Card(10, Suit::Hearts), Card(11, Suit::Hearts), Card(12, Suit::Hearts),
         Card(13, Suit::Hearts)},
        {Card(2, Suit::Clubs), Card(9, Suit::Hearts), Card(9, Suit::Spades), Card(4, Suit::Diamonds),
         Card(6, Suit::Clubs)},
        {Card(2, Suit::Clubs), Card(5, Suit::Hearts), Card(9, Suit::Spades), Card(11, Suit::Diamonds),
         Card(13, Suit::Clubs)}};
    const auto wins = MultiHand::Pay(paytable, hands, 5, 10);
    ASSERT_EQ(wins.size(), 3u);
    EXPECT_EQ(wins[0].hand, Hand::NaturalRoyalFlush);
    EXPECT_EQ(wins[0].win, 40000u);  // 250 x 16 at bet level 5
    EXPECT_EQ(wins[1].hand, Hand::ThreeOfAKind);
    // The row value 1 times factor 5 at bet level 5 times denomination 10 gives 50.
    EXPECT_EQ(wins[1].win, 50u);
    EXPECT_EQ(wins[2].hand, Hand::NONE);
    EXPECT_EQ(wins[2].win, 0u);
    EXPECT_EQ(MultiHand::TotalWin(wins), 40050u);

    // The first win leaves room for 1 more coin, so adding 5 must stop at the largest value
    // instead of wrapping to a small one.
    const std::vector<MultiHand::HandWin> huge{{Hand::RoyalFlush, std::numeric_limits<uint64_t>::max() - 1},
                                               {Hand::JacksOrBetter, 5}};
    EXPECT_EQ(MultiHand::TotalWin(huge), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(MultiHand::TotalWin({}), 0u);
}

// A fixed hold: a straight or better whole, otherwise every card whose rank is paired.
std::array<bool, 5> FixedHold(const std::array<Card, 5>& dealt) {
    const Hand hand = Engine::JacksOrBetter(dealt);
    if (hand == Hand::Straight || hand == Hand::Flush || hand == Hand::StraightFlush || hand == Hand::RoyalFlush) {
        return {true, true, true, true, true};
    }
    std::array<bool, 5> held{};
    for (size_t i = 0; i < 5; ++i) {
        // Each card counts itself, so more than 1 means another card shares its rank: 9 9 4 4 K
        // holds the first four, and a hand without a pair holds nothing.
        held[i] = std::count_if(dealt.begin(), dealt.end(),
                                [&](const Card& c) { return c.CardNumber == dealt[i].CardNumber; }) > 1;
    }
    return held;
}

// Turns a category into the index of one of the eight counters used by the statistics below.
size_t Bin(Hand hand) {
    switch (hand) {
        case Hand::NONE: return 0;
        case Hand::JacksOrBetter: return 1;
        case Hand::TwoPair: return 2;
        case Hand::ThreeOfAKind: return 3;
        case Hand::Straight: return 4;
        case Hand::Flush: return 5;
        case Hand::FullHouse: return 6;
        default: return 7;  // four of a kind and the straight flushes, too rare for bins of their own
    }
}

TEST(MultiHandTest, EveryHandEndsInEachCategoryAsOftenAsTheMainHand) {
    constexpr int kRounds = 100000;
    constexpr size_t kHands = 10;
    constexpr size_t kBins = 8;
    std::array<std::array<int64_t, kBins>, kHands> categories{};
    int64_t replaced = 0;
    int64_t sameAsMain = 0;
    // The fixed seed makes the counts repeat, so the limits below do not pass on one run and fail
    // on the next.
    platform::MersenneRandom random(20270102);
    for (int round = 0; round < kRounds; ++round) {
        const std::string seed = SeedRandom::NewHex(random);
        const auto dealt = *SeededRound::DealtCards(GameMode::JacksOrBetter, seed, {});
        const auto held = FixedHold(dealt);
        const auto main = *SeededRound::FinalCards(GameMode::JacksOrBetter, seed, {}, held);
        // Main and extra hands share the deal and the holds, so any difference between their
        // counts comes from the draws.
        const auto extra = MultiHand::ExtraHandsFinalCards(GameMode::JacksOrBetter, seed, {}, held, dealt, kHands);
        ++categories[0][Bin(Engine::JacksOrBetter(main))];
        for (size_t index = 1; index < kHands; ++index) {
            // The batch starts at hand 1, hence the shift by one.
            const auto& hand = extra[index - 1];
            ++categories[index][Bin(Engine::JacksOrBetter(hand))];
            for (size_t slot = 0; slot < 5; ++slot) {
                // Held slots match the main hand by definition and would push up the match rate.
                if (held[slot]) continue;
                ++replaced;
                if (hand[slot] == main[slot]) ++sameAsMain;
            }
        }
    }
    // Two-sample chi-square against the main hand, 7 degrees of freedom: 24.32 is the 0.1% point.
    for (size_t index = 1; index < kHands; ++index) {
        double chiSquare = 0;
        for (size_t bin = 0; bin < kBins; ++bin) {
            const auto a = static_cast<double>(categories[index][bin]);
            const auto b = static_cast<double>(categories[0][bin]);
            // Both samples have the same number of rounds, so this short form of the statistic is
            // enough: counts 110 and 90 add 400 / 200 = 2. A bin empty in both is skipped to avoid
            // 0 / 0.
            if (a + b > 0) chiSquare += (a - b) * (a - b) / (a + b);
        }
        EXPECT_LT(chiSquare, 24.32) << "hand " << index;
    }
    // Draws independent of the main hand's match it in a slot once in 47.
    const double rate = static_cast<double>(sameAsMain) / static_cast<double>(replaced);
    // 52 cards less the 5 dealt leave 47, so the scaled rate should be 1, with 5% allowed either
    // way.
    EXPECT_NEAR(rate * 47, 1.0, 0.05);
}

}  // namespace
}  // namespace orv
