#include "strategy/HoldValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "platform/files/Assets.h"
#include "rules/Engine.h"
#include "rules/EnumExtensions.h"
#include "rules/Payouts.h"
#include "rules/Utils.h"
#include "strategy/CardText.h"
#include "testing/EveryHand.h"

namespace orv {
namespace {

const Payouts& Shipped() {
    static const Payouts payouts = *Payouts::FromJsonText(*platform::ReadFileText(ORV_ASSETS_DIR "/paytables.json"));
    return payouts;
}

HoldValues ShippedValues(GameMode mode, int32_t betLevel = 5) {
    return HoldValues(std::make_shared<HandTables>(mode),
                      HoldValues::PaysPerCredit(*Shipped().FindGameModePayoutByMode(mode), betLevel));
}

std::array<int, 5> Dealt(std::initializer_list<const char*> texts, int jokers = 0) {
    std::array<Card, 5> cards;
    size_t i = 0;
    for (const char* text : texts) cards[i++] = *CardText::Parse(text);
    return *HandTables::Indexes(cards, jokers);
}

uint8_t Held(std::initializer_list<int> positions) {
    uint8_t held = 0;
    for (const int p : positions) held = static_cast<uint8_t>(held | 1 << p);
    return held;
}

// The plain definition: every hand of the deck, evaluated by the engine, is the final
// hand of exactly one hold of a dealt hand (the dealt cards it contains), reached by
// drawing its other cards from the rest of the deck. A hold's value is the mean pay of
// its final hands.
class Exhaustive {
public:
    explicit Exhaustive(GameMode mode) : n_(52 + Utils::JokerCount(mode)) {
        std::array<Card, 5> cards;
        testing::ForEveryHand(n_, [&](const std::array<int, 5>& hand) {
            for (size_t i = 0; i < 5; ++i) cards[i] = HandTables::CardAt(hand[i]);
            uint64_t packed = static_cast<uint64_t>(Engine::Evaluate(mode, cards)) << 40;
            for (size_t i = 0; i < 5; ++i) packed |= static_cast<uint64_t>(hand[i]) << (8 * i);
            hands_.push_back(packed);
        });
    }

    std::array<double, 32> Values(const std::array<int, 5>& dealt, const HoldValues::Pays& pays) const {
        std::array<uint8_t, 64> position{};
        for (size_t i = 0; i < 5; ++i) position[static_cast<size_t>(dealt[i])] = static_cast<uint8_t>(1 << i);
        std::array<std::array<uint32_t, HandCount>, 32> counts{};
        for (const uint64_t hand : hands_) {
            const unsigned held = position[hand & 63] | position[hand >> 8 & 63] | position[hand >> 16 & 63] |
                                  position[hand >> 24 & 63] | position[hand >> 32 & 63];
            ++counts[held][hand >> 40];
        }
        std::array<double, 32> sums{};
        for (size_t m = 0; m < 32; ++m) {
            uint64_t draws = 0;
            for (size_t c = 0; c < HandCount; ++c) {
                sums[m] += pays[c] * counts[m][c];
                draws += counts[m][c];
            }
            EXPECT_EQ(draws, HandTables::Binomial(n_ - 5, 5 - std::popcount(static_cast<unsigned>(m))));
            sums[m] /= static_cast<double>(draws);
        }
        return sums;
    }

private:
    int n_;
    std::vector<uint64_t> hands_;  // five cards, a byte each, then the category
};

// A different pay for every category, so that a category mixed up with another shows.
HoldValues::Pays DistinctPays() {
    HoldValues::Pays pays{};
    for (size_t h = 1; h < pays.size(); ++h) pays[h] = 0.25 * static_cast<double>(h) + 1.0 / static_cast<double>(h + 3);
    return pays;
}

// Random deals, in random order, plus some with every number of wild cards; every hold
// against the exhaustive values. The royal flush is priced apart from the table.
void ExpectExhaustiveValues(GameMode mode, int randomHands, std::vector<std::array<int, 5>> hands) {
    const HoldValues::Pays pays = DistinctPays();
    const HoldValues values(std::make_shared<HandTables>(mode), pays);
    const Exhaustive exhaustive(mode);
    const int n = values.Tables().DeckSize();
    std::mt19937 random(20261224u + static_cast<unsigned>(mode));
    std::vector<int> deck(static_cast<size_t>(n));
    std::iota(deck.begin(), deck.end(), 0);
    for (int i = 0; i < randomHands; ++i) {
        std::shuffle(deck.begin(), deck.end(), random);
        hands.push_back({deck[0], deck[1], deck[2], deck[3], deck[4]});
    }
    const double royal = 1234.5;
    HoldValues::Pays priced = pays;
    priced[static_cast<size_t>(HoldValues::RoyalCategory(mode))] = royal;
    int wrong = 0;
    for (const auto& dealt : hands) {
        const std::array<double, 32> expected = exhaustive.Values(dealt, priced);
        const std::array<double, 32> got = values.Values(dealt, royal);
        // Ranked is every hold once, best first (values that differ by rounding only may
        // come in either order), and starts with Best.
        const std::array<Hold, 32> ranked = values.Ranked(dealt, royal);
        uint32_t seen = 0;
        for (size_t i = 0; i < 32; ++i) {
            seen |= 1u << ranked[i].held;
            EXPECT_EQ(ranked[i].value, got[ranked[i].held]);
            if (i > 0) {
                EXPECT_GE(ranked[i - 1].value, ranked[i].value - 1e-12);
            }
        }
        EXPECT_EQ(seen, ~0u);
        EXPECT_EQ(values.Best(dealt, royal).held, ranked[0].held);
        for (size_t m = 0; m < 32; ++m) {
            if (std::abs(got[m] - expected[m]) > 1e-9 && ++wrong <= 5) {
                ADD_FAILURE() << "cards " << dealt[0] << ' ' << dealt[1] << ' ' << dealt[2] << ' ' << dealt[3] << ' '
                              << dealt[4] << " hold " << m << ": " << got[m] << " instead of " << expected[m];
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(HoldValuesTest, EqualExhaustiveEnumerationWithoutWildCards) {
    ExpectExhaustiveValues(GameMode::DoubleDoubleBonus, 1000, {Dealt({"Ah", "Kh", "Qh", "Jh", "Th"})});
}

TEST(HoldValuesTest, EqualExhaustiveEnumerationWithDeuces) {
    ExpectExhaustiveValues(GameMode::SuperBonusDeuces, 1000,
                           {Dealt({"2s", "2h", "2d", "2c", "Ah"}), Dealt({"2s", "7h", "7d", "7c", "7s"})});
}

TEST(HoldValuesTest, EqualExhaustiveEnumerationWithOneJoker) {
    ExpectExhaustiveValues(GameMode::JokerPoker, 1000, {Dealt({"X", "Ah", "Kh", "Qh", "Jh"}, 1)});
}

TEST(HoldValuesTest, EqualExhaustiveEnumerationWithTwoJokers) {
    ExpectExhaustiveValues(GameMode::DoubleJokerPoker, 1000,
                           {Dealt({"X", "Ks", "X", "Qs", "Ts"}, 2), Dealt({"3c", "X", "8d", "Kh", "X"}, 2),
                            Dealt({"X", "5h", "5d", "5c", "5s"}, 2)});
}

TEST(HoldValuesTest, KnownHands) {
    const HoldValues jacks = ShippedValues(GameMode::JacksOrBetter);
    // A dealt royal flush keeps all five and pays 800 per credit at the maximum bet.
    const Hold royal = jacks.Best(Dealt({"Th", "Ah", "Qh", "Kh", "Jh"}), jacks.Royal());
    EXPECT_EQ(royal.held, 31);
    EXPECT_DOUBLE_EQ(royal.value, 800.0);
    // Four to a royal flush beat a low pair.
    const auto fourToRoyal = Dealt({"Kh", "Tc", "Qh", "Jh", "Th"});
    const std::array<Hold, 32> ranked = jacks.Ranked(fourToRoyal, jacks.Royal());
    EXPECT_EQ(ranked[0].held, Held({0, 2, 3, 4}));
    const std::array<double, 32> values = jacks.Values(fourToRoyal);
    EXPECT_GT(values[Held({0, 2, 3, 4})], values[Held({1, 4})]);
    EXPECT_TRUE(std::is_sorted(ranked.begin(), ranked.end(), [](const Hold& a, const Hold& b) { return a.value > b.value; }));
    // Four to a royal flush drawing one of 47 cards: the royal, a straight flush, 7 other
    // flushes, 6 straights and 9 high pairs.
    EXPECT_NEAR(values[Held({0, 2, 3, 4})], (800.0 + 50 + 7 * 6 + 6 * 4 + 9 * 1) / 47.0, 1e-12);

    // A bigger royal flush moves the best hold of a high pair with three to a royal.
    const auto threeToRoyal = Dealt({"Ah", "Kh", "Qh", "As", "5d"});
    EXPECT_EQ(jacks.Best(threeToRoyal, jacks.Royal()).held, Held({0, 3}));
    EXPECT_EQ(jacks.Best(threeToRoyal, 20000.0).held, Held({0, 1, 2}));

    // Bet levels 1 to 4 pay 250 per credit for the royal flush.
    EXPECT_DOUBLE_EQ(ShippedValues(GameMode::JacksOrBetter, 1).Royal(), 250.0);
    // Deuces wild: four deuces keep the deuces and draw (the fifth card only matters
    // for a natural royal flush, which four deuces cannot make).
    const HoldValues deuces = ShippedValues(GameMode::DeucesWild);
    EXPECT_EQ(deuces.Best(Dealt({"2s", "2h", "9c", "2d", "2c"}), deuces.Royal()).held & Held({0, 1, 3, 4}),
              Held({0, 1, 3, 4}));
}

}  // namespace
}  // namespace orv
