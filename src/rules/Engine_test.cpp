/*
 * Checks the hand evaluators, the dispatch by variant, the counting predicates and the double-up
 * round against tables of expected results. Hands are written as short text, which Parse turns
 * into five cards. The evaluator tables then go through ExpectEveryOrder, which tries all
 * orderings of a hand, while the other tests call the engine directly. The global operator new and
 * delete are replaced for the whole program so that the last test can compare an allocation
 * counter before and after a batch of evaluations.
 */
#include "rules/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "rules/EnumExtensions.h"

namespace {
// Atomic because operator new may run on any thread. Its constant initializer puts the zero in
// place before dynamic initialization starts, so allocations made by other static objects are
// counted too.
std::atomic<size_t> heapAllocations{0};
}  // namespace

// Counts heap allocations made anywhere in this test program.
void* operator new(std::size_t size) {
    // Counted before the attempt, so a request that then fails is included.
    ++heapAllocations;
    // malloc(0) may return null, which would look like exhaustion here, while operator new must
    // give a non-null pointer even for size zero. Asking for one byte avoids that.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete have to give it
// back with free. The compiler may pick the sized form, which is why it is replaced as well.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace orv {
namespace {

// "AH TD 2C X": rank A 2-9 T J Q K, suit S H C D; X is a joker.
std::array<Card, 5> Parse(const std::string& text) {
    // Slots the text does not reach keep their default-constructed card.
    std::array<Card, 5> cards;
    std::istringstream in(text);
    std::string token;
    size_t i = 0;
    while (in >> token) {
        // ADD_FAILURE does not stop the function. The bounds-checked at() below throws on the
        // sixth card, so nothing is written past the array.
        if (i >= cards.size()) ADD_FAILURE() << "more than five cards: " << text;
        if (token == "X") {
            cards.at(i++) = Card::Joker();
            continue;
        }
        // The position in this string plus one is the rank: A is found at 0 and becomes 1, T at 9
        // becomes 10, K at 12 becomes 13.
        const std::string ranks = "A23456789TJQK";
        // Letters and suitValues run in parallel, so the two lists must keep the same order: C is
        // found at 2 and suitValues[2] is Clubs.
        const std::string suits = "SHCD";
        const Suit suitValues[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
        const auto rank = ranks.find(token[0]);
        // For a one-character token, token[1] reads the string's terminating null character. That
        // is a valid read and matches no suit letter, so the token is rejected below.
        const auto suit = suits.find(token[1]);
        // The length check catches tokens whose first two characters are valid but which carry
        // more, such as "AHS". It must come before the line that indexes suitValues, because npos
        // is no usable index.
        if (token.size() != 2 || rank == std::string::npos || suit == std::string::npos) {
            ADD_FAILURE() << "bad card " << token;
            return cards;
        }
        cards.at(i++) = Card(static_cast<int32_t>(rank) + 1, suitValues[suit]);
    }
    // A bad token returns earlier, so it is reported once and not a second time as a short hand.
    if (i != cards.size()) ADD_FAILURE() << "fewer than five cards: " << text;
    return cards;
}

using Evaluator = Hand (*)(Engine::Cards);

// One table row. The name appears only in failure messages and may repeat, since the evaluator and
// the cards tell rows apart.
struct Case {
    const char* name;
    Evaluator evaluator;
    const char* cards;
    Hand expected;
};

// Classifies every ordering of the cards, so each case also shows order does not matter.
void ExpectEveryOrder(const Case& c) {
    std::array<Card, 5> cards = Parse(c.cards);
    // Indices are permuted instead of cards, so Card needs no ordering and two jokers remain
    // separate positions. The list must start sorted: next_permutation climbs in lexicographic
    // order and returns false after the last one, so a sorted start visits all 5! = 120
    // arrangements.
    std::array<int, 5> order{0, 1, 2, 3, 4};
    do {
        std::array<Card, 5> arranged;
        for (size_t i = 0; i < 5; ++i) arranged[i] = cards[static_cast<size_t>(order[i])];
        const Hand got = c.evaluator(arranged);
        // The message prints the cards as the table lists them, not the arrangement that failed.
        if (got != c.expected) {
            ADD_FAILURE() << c.name << " [" << c.cards << "]: got " << EnumExtensions::GetName(got) << ", expected "
                          << EnumExtensions::GetName(c.expected);
            // One wrong row would otherwise report up to 120 near-identical failures.
            return;
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// Evaluators without wild cards. Several hands appear twice with different evaluators to mark
// where their pay tables part: a pair of tens counts for TensOrBetter but gives NONE for
// JacksOrBetter, and kings count for TripleBonusPoker while queens do not.
TEST(EngineTest, NaturalEvaluators) {
    // The ace closes a straight at either end, as in A-2-3-4-5 and T-J-Q-K-A, but J-Q-K-A-2 does
    // not wrap. The later rows vary the fifth card beside four of a kind: with
    // TripleDoubleBonusPoker, four aces and a jack give FourAcesPlusKQJ, while four aces and a ten
    // drop to plain FourAces.
    const Case cases[] = {
        {"wheel", Engine::JacksOrBetter, "AS 2H 3C 4D 5S", Hand::Straight},
        {"wheel suited", Engine::JacksOrBetter, "AH 2H 3H 4H 5H", Hand::StraightFlush},
        {"royal", Engine::JacksOrBetter, "TH JH QH KH AH", Hand::RoyalFlush},
        {"royal", Engine::TripleDoubleBonusPoker, "TH JH QH KH AH", Hand::RoyalFlush},
        {"broadway mixed", Engine::JacksOrBetter, "TH JS QH KH AH", Hand::Straight},
        {"nine to king", Engine::BonusPoker, "9D TD JD QD KD", Hand::StraightFlush},
        {"no wrap", Engine::JacksOrBetter, "JH QS KH AH 2D", Hand::NONE},
        {"tens", Engine::JacksOrBetter, "TH TS 3C 5D 8S", Hand::NONE},
        {"tens", Engine::TensOrBetter, "TH TS 3C 5D 8S", Hand::TensOrBetter},
        {"nines", Engine::TensOrBetter, "9H 9S 3C 5D KS", Hand::NONE},
        {"nines", Engine::JacksOrBetter, "9H 9S 3C 5D KS", Hand::NONE},
        {"aces", Engine::JacksOrBetter, "AH AS 3C 5D 8S", Hand::JacksOrBetter},
        {"jacks", Engine::JacksOrBetter, "JH JS 3C 5D 8S", Hand::JacksOrBetter},
        {"full house", Engine::JacksOrBetter, "KH KS KC 7D 7S", Hand::FullHouse},
        {"two pair", Engine::JacksOrBetter, "KH KS 7C 7D AS", Hand::TwoPair},
        {"flush", Engine::JacksOrBetter, "2C 7C 9C JC KC", Hand::Flush},
        {"trips", Engine::JacksOrBetter, "4C 4D 4S JC KC", Hand::ThreeOfAKind},
        {"four", Engine::JacksOrBetter, "8C 8D 8S 8H KC", Hand::FourOfAKind},
        {"four", Engine::TensOrBetter, "8C 8D 8S 8H KC", Hand::FourOfAKind},
        {"four aces", Engine::BonusPoker, "AC AD AS AH KC", Hand::FourAces},
        {"four threes", Engine::BonusPoker, "3C 3D 3S 3H KC", Hand::Four2s3s4s},
        {"four sevens", Engine::BonusPoker, "7C 7D 7S 7H KC", Hand::Four5sThruKings},
        {"kings", Engine::TripleBonusPoker, "KH KS 3C 5D 8S", Hand::KingsOrBetter},
        {"queens", Engine::TripleBonusPoker, "QH QS 3C 5D 8S", Hand::NONE},
        {"four twos", Engine::TripleBonusPoker, "2C 2D 2S 2H 9C", Hand::Four2s3s4s},
        {"aces + 3", Engine::DoubleDoubleBonusPoker, "AC AD AS AH 3C", Hand::FourAcesPlus2Thru4},
        {"aces + K", Engine::DoubleDoubleBonusPoker, "AC AD AS AH KC", Hand::FourAcesPlus5ThruK},
        {"fours + A", Engine::DoubleDoubleBonusPoker, "4C 4D 4S 4H AC", Hand::Four2Thru4PlusAThru4},
        {"twos + 3", Engine::DoubleDoubleBonusPoker, "2C 2D 2S 2H 3C", Hand::Four2Thru4PlusAThru4},
        {"fours + 9", Engine::DoubleDoubleBonusPoker, "4C 4D 4S 4H 9C", Hand::Four2Thru4Plus5ThruK},
        {"nines + A", Engine::DoubleDoubleBonusPoker, "9C 9D 9S 9H AC", Hand::Four5sThruKings},
        {"aces + J", Engine::TripleDoubleBonusPoker, "AC AD AS AH JC", Hand::FourAcesPlusKQJ},
        {"aces + T", Engine::TripleDoubleBonusPoker, "AC AD AS AH TC", Hand::FourAces},
        {"kings + A", Engine::TripleDoubleBonusPoker, "KC KD KS KH AC", Hand::FourKsQsJsWithAKQJ},
        {"jacks + Q", Engine::TripleDoubleBonusPoker, "JC JD JS JH QC", Hand::FourKsQsJsWithAKQJ},
        {"queens + 5", Engine::TripleDoubleBonusPoker, "QC QD QS QH 5C", Hand::FourKsQsJs},
        {"tens", Engine::TripleDoubleBonusPoker, "TC TD TS TH 5C", Hand::Four2sThru10s},
        {"deuces are plain", Engine::JacksOrBetter, "2C 2D 7S 9H KC", Hand::NONE},
    };
    for (const Case& c : cases) ExpectEveryOrder(c);
}

// Evaluators in which twos are wild. A wild card lifts a hand to its best reading, so a pair of
// fives with one deuce is ThreeOfAKind, while two natural pairs give NONE.
TEST(EngineTest, DeucesEvaluators) {
    // Three deuces with K and 9 of one suit fill T, J and Q for a StraightFlush; with mixed suits
    // the best result is four kings. Four deuces with a seven stay FourDeuces although they could
    // also be read as five sevens. Five of a kind is split by rank in DoubleBonusDeucesWild and by
    // the use of a single deuce in SuperBonusDeucesWild.
    const Case cases[] = {
        {"natural royal", Engine::DeucesWild, "TH JH QH KH AH", Hand::NaturalRoyalFlush},
        {"broadway mixed", Engine::DeucesWild, "TH JS QH KH AH", Hand::Straight},
        {"four deuces", Engine::DeucesWild, "2C 2D 2S 2H 7C", Hand::FourDeuces},
        {"four deuces + A", Engine::DeucesWild, "2C 2D 2S 2H AC", Hand::FourDeuces},
        {"four deuces + A", Engine::DoubleBonusDeucesWild, "2C 2D 2S 2H AC", Hand::FourDeucesWithAce},
        {"four deuces + A", Engine::SuperBonusDeucesWild, "2C 2D 2S 2H AC", Hand::FourDeucesWithAce},
        {"four deuces + 7", Engine::SuperBonusDeucesWild, "2C 2D 2S 2H 7C", Hand::FourDeuces},
        {"natural two pair", Engine::DeucesWild, "5C 5D 9S 9H KC", Hand::NONE},
        {"pair + deuce", Engine::DeucesWild, "5C 5D 2S 9H KC", Hand::ThreeOfAKind},
        {"wild royal", Engine::DeucesWild, "2S AH KH QH JH", Hand::RoyalFlushWithWilds},
        {"three deuces K Q", Engine::DeucesWild, "2S 2C 2D KH QH", Hand::RoyalFlushWithWilds},
        {"three deuces K 9 suited", Engine::DeucesWild, "2S 2C 2D KH 9H", Hand::StraightFlush},
        {"three deuces K 9", Engine::DeucesWild, "2S 2C 2D KH 9S", Hand::FourOfAKind},
        {"wild broadway", Engine::DeucesWild, "2C AH QH JH KS", Hand::Straight},
        {"deuce 3-6", Engine::DeucesWild, "2C 3H 4S 5D 6C", Hand::Straight},
        {"deuce wheel suited", Engine::DeucesWild, "2H 3H 4H 5H AH", Hand::StraightFlush},
        {"five of a kind", Engine::DeucesWild, "2H 7H 7S 7D 7C", Hand::FiveOfAKind},
        {"wild full house", Engine::DeucesWild, "2H 7H 7S 9D 9C", Hand::FullHouse},
        {"wild flush", Engine::DeucesWild, "2S 4H 8H TH QH", Hand::Flush},
        {"two deuces", Engine::DeucesWild, "2S 2D 5H 9C KH", Hand::ThreeOfAKind},
        {"one deuce", Engine::DeucesWild, "2S 5H 9C JH KD", Hand::NONE},
        {"five aces", Engine::DoubleBonusDeucesWild, "2C 2D AS AH AC", Hand::FiveAces},
        {"five fours", Engine::DoubleBonusDeucesWild, "2C 4D 4S 4H 4C", Hand::Five3s4s5s},
        {"five nines", Engine::DoubleBonusDeucesWild, "2C 2D 2S 9H 9C", Hand::Five6ThruK},
        {"two deuces 5 K K", Engine::DoubleBonusDeucesWild, "2C 2D 5S KH KC", Hand::FourOfAKind},
        {"one deuce four sevens", Engine::SuperBonusDeucesWild, "2C 7D 7S 7H 7C", Hand::FiveOfAKindWithOneDeuce},
        {"two deuces three sevens", Engine::SuperBonusDeucesWild, "2C 2D 7S 7H 7C", Hand::FiveOfAKind},
        {"one deuce four sevens", Engine::DeucesWild, "2C 7D 7S 7H 7C", Hand::FiveOfAKind},
    };
    for (const Case& c : cases) ExpectEveryOrder(c);
}

// Evaluators in which jokers are wild and twos are plain cards. JokerPoker accepts a pair of kings
// or aces, natural or completed by the joker, whereas DoubleJokerPoker gives NONE for both kings
// and joker with king.
TEST(EngineTest, JokerEvaluators) {
    // The joker takes the place that helps most: in X 5 6 8 9 of one suit it is the missing 7, and
    // beside two pairs it makes a FullHouse. Two jokers with K, Q and T of one suit stand for A
    // and J, which gives RoyalFlushWithJoker.
    const Case cases[] = {
        {"natural royal", Engine::JokerPoker, "TH JH QH KH AH", Hand::NaturalRoyalFlush},
        {"natural royal", Engine::DoubleJokerPoker, "TH JH QH KH AH", Hand::NaturalRoyalFlush},
        {"broadway mixed", Engine::JokerPoker, "TH JS QH KH AH", Hand::Straight},
        {"joker + king", Engine::JokerPoker, "X KH 3C 7D 9S", Hand::KingsOrBetter},
        {"joker + ace", Engine::JokerPoker, "X AH 3C 7D 9S", Hand::KingsOrBetter},
        {"joker + queen", Engine::JokerPoker, "X QH 3C 7D 9S", Hand::NONE},
        {"joker + fives", Engine::JokerPoker, "X 5H 5C 7D 9S", Hand::ThreeOfAKind},
        {"jacks", Engine::JokerPoker, "JH JC 3D 7D 9S", Hand::NONE},
        {"kings", Engine::JokerPoker, "KH KC 3D 7D 9S", Hand::KingsOrBetter},
        {"joker royal", Engine::JokerPoker, "X AH KH QH JH", Hand::RoyalFlushWithJoker},
        {"joker broadway", Engine::JokerPoker, "X AH KH QS JH", Hand::Straight},
        {"joker five fives", Engine::JokerPoker, "X 5H 5C 5D 5S", Hand::FiveOfAKind},
        {"joker straight flush", Engine::JokerPoker, "X 5H 6H 8H 9H", Hand::StraightFlush},
        {"joker two pair", Engine::JokerPoker, "X 5H 5C 8D 8S", Hand::FullHouse},
        {"natural two pair", Engine::JokerPoker, "4H 5H 5C 8D 8S", Hand::TwoPair},
        {"joker flush", Engine::JokerPoker, "X 2C 6C 9C QC", Hand::Flush},
        {"two jokers 3 8 K", Engine::DoubleJokerPoker, "X X 3C 8D KS", Hand::ThreeOfAKind},
        {"two jokers K Q T", Engine::DoubleJokerPoker, "X X KS QS TS", Hand::RoyalFlushWithJoker},
        {"two jokers three aces", Engine::DoubleJokerPoker, "X X AS AH AC", Hand::FiveOfAKind},
        {"two jokers pair", Engine::DoubleJokerPoker, "X X 9S 9H 4C", Hand::FourOfAKind},
        {"natural two pair", Engine::DoubleJokerPoker, "4H 4S 5C 5D 8S", Hand::TwoPair},
        {"joker + king", Engine::DoubleJokerPoker, "X KH 3C 7D 9S", Hand::NONE},
        {"kings", Engine::DoubleJokerPoker, "KH KC 3D 7D 9S", Hand::NONE},
    };
    for (const Case& c : cases) ExpectEveryOrder(c);
}

// Sends one hand through each variant and checks which family of results comes back, so a mode
// wired to the wrong kind of evaluator shows up.
TEST(EngineTest, EvaluateDispatchesByVariant) {
    // Four aces with a king separate the natural variants, which name this hand in four different
    // ways: FourOfAKind, FourAces, FourAcesPlus5ThruK and FourAcesPlusKQJ. The wild-card variants
    // all call it FourOfAKind, so a second hand below tells those apart.
    const auto fourAcesKing = Parse("AC AD AS AH KC");
    // The last two rows lie just outside the variants, 16 above the highest and -1 below the
    // lowest, and must give NONE.
    const struct {
        GameMode mode;
        Hand expected;
    } cases[] = {
        {GameMode::JacksOrBetter, Hand::FourOfAKind},      {GameMode::AllAmerican, Hand::FourOfAKind},
        {GameMode::TensOrBetter, Hand::FourOfAKind},       {GameMode::BonusVideoPoker, Hand::FourAces},
        {GameMode::DoubleBonus, Hand::FourAces},           {GameMode::WhiteHotAces, Hand::FourAces},
        {GameMode::UltraBonus, Hand::FourAces},            {GameMode::TripleBonus, Hand::FourAces},
        {GameMode::DoubleDoubleBonus, Hand::FourAcesPlus5ThruK}, {GameMode::TripleDoubleBonus, Hand::FourAcesPlusKQJ},
        {GameMode::DeucesWild, Hand::FourOfAKind},         {GameMode::DoubleDeucesWild, Hand::FourOfAKind},
        {GameMode::SuperBonusDeuces, Hand::FourOfAKind},   {GameMode::DoubleBonusDeuces, Hand::FourOfAKind},
        {GameMode::JokerPoker, Hand::FourOfAKind},         {GameMode::DoubleJokerPoker, Hand::FourOfAKind},
        {static_cast<GameMode>(16), Hand::NONE},           {static_cast<GameMode>(-1), Hand::NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::Evaluate(c.mode, fourAcesKing), c.expected) << int(c.mode);
    // A deuce is wild only in the deuces variants.
    const auto deuceHand = Parse("2C 7D 7S 7H 7C");
    // One deuce and four sevens make five sevens where twos are wild. The three deuces evaluators
    // differ in the name: plain, by the single deuce used, or by rank, where seven falls in the
    // six to king group. JokerPoker sees a plain two beside four sevens.
    EXPECT_EQ(Engine::Evaluate(GameMode::DoubleDeucesWild, deuceHand), Hand::FiveOfAKind);
    EXPECT_EQ(Engine::Evaluate(GameMode::SuperBonusDeuces, deuceHand), Hand::FiveOfAKindWithOneDeuce);
    EXPECT_EQ(Engine::Evaluate(GameMode::DoubleBonusDeuces, deuceHand), Hand::Five6ThruK);
    EXPECT_EQ(Engine::Evaluate(GameMode::JokerPoker, deuceHand), Hand::FourOfAKind);
}

// The predicates take counts instead of cards: how often a rank occurs, and how many wild cards
// the hand holds. The expectations show that they ask for an exact match, not for "at least".
TEST(EngineTest, PredicatesFollowTheirTruthTables) {
    using Counts = std::array<int32_t, 5>;
    // The five counts stand for five neighbouring ranks. A straight needs no count above one and a
    // wild card for each gap: {1, 0, 1, 1, 1} has one gap, so one wild card completes it.
    EXPECT_TRUE(Engine::isWildStraight(Counts{1, 1, 1, 1, 1}, 0));
    EXPECT_FALSE(Engine::isWildStraight(Counts{1, 1, 1, 1, 0}, 0));
    EXPECT_TRUE(Engine::isWildStraight(Counts{1, 0, 1, 1, 1}, 1));
    EXPECT_TRUE(Engine::isWildStraight(Counts{0, 1, 0, 1, 1}, 2));
    EXPECT_TRUE(Engine::isWildStraight(Counts{0, 0, 1, 0, 1}, 3));
    EXPECT_FALSE(Engine::isWildStraight(Counts{2, 1, 1, 0, 0}, 1)) << "a pair fills no place";
    // Four wild cards would fill the four gaps, yet the result is false.
    EXPECT_FALSE(Engine::isWildStraight(Counts{1, 0, 0, 0, 0}, 4));

    // Natural count and wild cards must add up to exactly four. 1 + 3 fits, while 4 + 1 and 1 + 4
    // make five and are left to isFiveOfKinds.
    EXPECT_TRUE(Engine::isFourOfKinds(1, 3));
    EXPECT_FALSE(Engine::isFourOfKinds(4, 1));
    EXPECT_FALSE(Engine::isFourOfKinds(1, 4));
    EXPECT_FALSE(Engine::isFiveOfKinds(4, 0));
    EXPECT_TRUE(Engine::isFiveOfKinds(2, 3));
    // 2 + 2 + 1 is a full house of five cards, while 3 + 2 + 1 would need six.
    EXPECT_TRUE(Engine::isFullHouse(2, 2, 1));
    EXPECT_FALSE(Engine::isFullHouse(3, 2, 1));
    // A single card and two wild cards make three. Two pairs with one wild card are refused both
    // here and by isTwoPair, because that hand is the full house accepted above.
    EXPECT_TRUE(Engine::isThreeOfKinds(1, 1, 2));
    EXPECT_FALSE(Engine::isThreeOfKinds(2, 2, 1));
    EXPECT_FALSE(Engine::isTwoPair(2, 2, 1));
    // A natural pair counts when it is the aces or the kings themselves. With one ace and one
    // king, the pair in the first argument belongs to another rank, so the next line is false.
    EXPECT_TRUE(Engine::isKingsOrBetter(2, 2, 0, 0));
    EXPECT_FALSE(Engine::isKingsOrBetter(2, 1, 1, 0));
    // One king and one wild card form the pair. An ace with two wild cards is already three of a
    // kind and therefore not accepted below.
    EXPECT_TRUE(Engine::isKingsOrBetter(1, 0, 1, 1));
    EXPECT_FALSE(Engine::isKingsOrBetter(1, 1, 0, 2));
}

// The first card is the dealer's and `selected` indexes the same array. Aces rank highest and twos
// lowest, so an ace beats a king and a three beats a two. Suits play no part: 7S against 7D is a
// tie.
TEST(EngineTest, DoubleOrNothingComparesAceHighValues) {
    // A fifth double changes the name of a win or a tie, but a loss is NONE at any count. Picks 0,
    // 5 and -1 cover the dealer's own position and both sides of the range.
    const struct {
        const char* cards;
        int32_t selected;
        int32_t doubles;
        Hand expected;
    } cases[] = {
        {"KS AH 3C 4D 5S", 1, 1, Hand::DoubleDownWin},
        {"KS AH 3C 4D 5S", 1, 5, Hand::DoubleDownWin5Doubles},
        {"AS 3C 4D 5S KH", 4, 1, Hand::NONE},
        {"AS 3C 4D 5S KH", 4, 5, Hand::NONE},
        {"7S 3C 7D 5S KH", 2, 2, Hand::DoubleDownTie},
        {"7S 3C 7D 5S KH", 2, 5, Hand::DoubleDownTie5Doubles},
        {"3S 2C 7D 5S KH", 1, 1, Hand::NONE},
        {"2S 3C 7D 5S KH", 1, 1, Hand::DoubleDownWin},
        {"2S 3C 7D 5S KH", 0, 1, Hand::NONE},
        {"2S 3C 7D 5S KH", 5, 1, Hand::NONE},
        {"2S 3C 7D 5S KH", -1, 1, Hand::NONE},
    };
    for (const auto& c : cases) {
        // The parsed array is a temporary that lives until the full expression ends, so the span
        // handed to the engine stays valid during the call.
        EXPECT_EQ(Engine::DoubleOrNothing(Parse(c.cards), c.selected, c.doubles), c.expected)
            << c.cards << " pick " << c.selected << " double " << c.doubles;
    }
}

// Runs all evaluators, the dispatcher and the double-up on four hands and requires the allocation
// counter to stand still.
TEST(EngineTest, EvaluationsDoNotAllocate) {
    const Evaluator evaluators[] = {Engine::JacksOrBetter,         Engine::TensOrBetter,
                                    Engine::BonusPoker,            Engine::TripleBonusPoker,
                                    Engine::DoubleDoubleBonusPoker, Engine::TripleDoubleBonusPoker,
                                    Engine::DeucesWild,            Engine::DoubleBonusDeucesWild,
                                    Engine::SuperBonusDeucesWild,  Engine::JokerPoker,
                                    Engine::DoubleJokerPoker};
    // Parsed before the counter is read, because Parse builds strings and a stream that may
    // allocate. The hands cover a natural royal, four deuces with an ace, two jokers and two
    // natural pairs, so wild and natural paths both run.
    const std::array hands{Parse("TH JH QH KH AH"), Parse("2C 2D 2S 2H AC"), Parse("X X 3C 8D KS"),
                           Parse("KH KS 7C 7D AS")};
    const size_t before = heapAllocations.load();
    // Collects the results, and the check at the end reads them, so the calls have a visible use
    // and cannot be dropped as dead code.
    int32_t sum = 0;
    for (const auto& hand : hands) {
        for (const Evaluator evaluator : evaluators) sum += static_cast<int32_t>(evaluator(hand));
        for (int32_t mode = 0; mode < GameModeCount; ++mode) {
            sum += static_cast<int32_t>(Engine::Evaluate(static_cast<GameMode>(mode), hand));
        }
        sum += static_cast<int32_t>(Engine::DoubleOrNothing(hand, 1, 5));
    }
    // The counter is read while the arguments are evaluated, before the assertion could allocate
    // for a message.
    EXPECT_EQ(heapAllocations.load() - before, 0u);
    EXPECT_GT(sum, 0);
}

}  // namespace
}  // namespace orv
