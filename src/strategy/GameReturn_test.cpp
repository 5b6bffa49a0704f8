#include "strategy/GameReturn.h"

#include <gtest/gtest.h>

#include "platform/files/Assets.h"
#include "rules/EnumExtensions.h"
#include "rules/Payouts.h"
#include "testing/EveryHand.h"

namespace orv {
namespace {

HoldValues ShippedValues(GameMode mode) {
    static const Payouts payouts = *Payouts::FromJsonText(*platform::ReadFileText(ORV_ASSETS_DIR "/paytables.json"));
    return HoldValues(std::make_shared<HandTables>(mode), HoldValues::PaysPerCredit(*payouts.FindGameModePayoutByMode(mode), 5));
}

TEST(GameReturnTest, DealClassesCoverEveryDealOnce) {
    EXPECT_EQ(GameReturn::Deals(0).size(), 134459u);
    for (int jokers = 0; jokers <= 2; ++jokers) {
        uint64_t deals = 0;
        for (const GameReturn::Deal& deal : GameReturn::Deals(jokers)) {
            deals += deal.weight;
            EXPECT_TRUE(std::is_sorted(deal.cards.begin(), deal.cards.end()));
            EXPECT_EQ(std::adjacent_find(deal.cards.begin(), deal.cards.end()), deal.cards.end());
        }
        EXPECT_EQ(deals, HandTables::Binomial(52 + jokers, 5)) << jokers << " jokers";
    }
}

// Suit permutations leave the best play and its value unchanged, also with wild cards:
// the return over the classes equals the return over every single deal.
TEST(GameReturnTest, SymmetricReturnEqualsEveryDealPlayed) {
    for (const GameMode mode :
         {GameMode::DoubleDoubleBonus, GameMode::DeucesWild, GameMode::JokerPoker, GameMode::DoubleJokerPoker}) {
        SCOPED_TRACE(EnumExtensions::GetName(mode));
        const HoldValues values = ShippedValues(mode);
        const int n = values.Tables().DeckSize();
        double pay = 0.0;
        std::array<double, 32> v;
        testing::ForEveryHand(n, [&](const std::array<int, 5>& hand) {
            values.SortedValues(hand, values.Royal(), v);
            pay += *std::max_element(v.begin(), v.end());
        });
        const GameReturn::Result result = GameReturn::Compute(values, values.Royal());
        EXPECT_NEAR(result.rate, pay / HandTables::Binomial(n, 5), 1e-9);
        double shares = 0.0;
        for (const double share : result.frequency) shares += share;
        EXPECT_NEAR(shares, 1.0, 1e-12);
    }
}

TEST(GameReturnTest, JacksOrBetterWithAn800RoyalReturnsThePublishedFigure) {
    const HoldValues jacks = ShippedValues(GameMode::JacksOrBetter);
    ASSERT_EQ(jacks.Royal(), 800.0);
    const GameReturn::Result result = GameReturn::Compute(jacks, 800.0);
    EXPECT_NEAR(result.rate * 100.0, 99.5439, 0.00005);
    // The published frequency of a royal flush under this play: about 1 in 40,390.
    EXPECT_NEAR(1.0 / result.frequency[static_cast<size_t>(Hand::RoyalFlush)], 40390.0, 5.0);
    // Many threads add up the same numbers in the same order.
    const GameReturn::Result threaded = GameReturn::Compute(jacks, 800.0, 4);
    EXPECT_EQ(threaded.rate, result.rate);
    EXPECT_EQ(threaded.frequency, result.frequency);
}

}  // namespace
}  // namespace orv
