/*
 * Compares the census of ten variants with fixed tables of counts. This tests the evaluators as
 * much as the enumeration, since a hand put in the wrong category lowers one count and raises
 * another. Each case runs over a whole deck, 2.6 to 3.2 million hands, so a new case adds another
 * full pass.
 */
#include "HandCensus.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "rules/EnumExtensions.h"

namespace orv::tools {
namespace {

// Category counts over every hand of each evaluator's deck, from an enumeration written
// apart from the engine (JacksOrBetter is pinned by the stats output test). A category
// missing from a list must never occur.
TEST(HandCensusTest, EveryEvaluatorMatchesItsCensus) {
    // The counts of a case must add up to the number of five-card hands: 2,598,960 for 52 cards,
    // 2,869,685 with one joker and 3,162,510 with two. Single counts can be worked out too. One
    // rank is the only pair in 6 x 220 x 64 = 84,480 hands, so JacksOrBetter has 4 x 84,480 =
    // 337,920 and KingsOrBetter in TripleBonus 2 x 84,480 = 168,960. Four of a kind comes in 13 x
    // 48 = 624 hands, which BonusVideoPoker splits into 48 + 144 + 432.
    const struct {
        GameMode mode;
        // A finer split keeps the total. DeucesWild has 624 hands of FiveOfAKind, 52 for each of
        // 12 ranks; DoubleBonusDeuces divides them into 52 + 156 + 416 and SuperBonusDeuces into
        // 576 + 48. FourDeuces drops from 48 to 44 where the 4 hands with an ace have their own
        // category.
        std::vector<std::pair<Hand, uint64_t>> counts;
    } cases[] = {
        {GameMode::TensOrBetter,
         {{Hand::NONE, 1978380}, {Hand::RoyalFlush, 4}, {Hand::StraightFlush, 36}, {Hand::FourOfAKind, 624},
          {Hand::FullHouse, 3744}, {Hand::Flush, 5108}, {Hand::Straight, 10200}, {Hand::ThreeOfAKind, 54912},
          {Hand::TwoPair, 123552}, {Hand::TensOrBetter, 422400}}},
        {GameMode::BonusVideoPoker,
         {{Hand::NONE, 2062860}, {Hand::RoyalFlush, 4}, {Hand::StraightFlush, 36}, {Hand::FullHouse, 3744},
          {Hand::Flush, 5108}, {Hand::Straight, 10200}, {Hand::ThreeOfAKind, 54912}, {Hand::TwoPair, 123552},
          {Hand::JacksOrBetter, 337920}, {Hand::FourAces, 48}, {Hand::Four2s3s4s, 144},
          {Hand::Four5sThruKings, 432}}},
        {GameMode::TripleBonus,
         {{Hand::NONE, 2231820}, {Hand::RoyalFlush, 4}, {Hand::StraightFlush, 36}, {Hand::FullHouse, 3744},
          {Hand::Flush, 5108}, {Hand::Straight, 10200}, {Hand::ThreeOfAKind, 54912}, {Hand::TwoPair, 123552},
          {Hand::FourAces, 48}, {Hand::Four2s3s4s, 144}, {Hand::Four5sThruKings, 432},
          {Hand::KingsOrBetter, 168960}}},
        {GameMode::DoubleDoubleBonus,
         {{Hand::NONE, 2062860}, {Hand::RoyalFlush, 4}, {Hand::StraightFlush, 36}, {Hand::FullHouse, 3744},
          {Hand::Flush, 5108}, {Hand::Straight, 10200}, {Hand::ThreeOfAKind, 54912}, {Hand::TwoPair, 123552},
          {Hand::JacksOrBetter, 337920}, {Hand::Four5sThruKings, 432}, {Hand::FourAcesPlus2Thru4, 12},
          {Hand::Four2Thru4PlusAThru4, 36}, {Hand::FourAcesPlus5ThruK, 36}, {Hand::Four2Thru4Plus5ThruK, 108}}},
        {GameMode::TripleDoubleBonus,
         {{Hand::NONE, 2062860}, {Hand::RoyalFlush, 4}, {Hand::StraightFlush, 36}, {Hand::FullHouse, 3744},
          {Hand::Flush, 5108}, {Hand::Straight, 10200}, {Hand::ThreeOfAKind, 54912}, {Hand::TwoPair, 123552},
          {Hand::JacksOrBetter, 337920}, {Hand::FourAces, 36}, {Hand::FourAcesPlusKQJ, 12},
          {Hand::FourKsQsJsWithAKQJ, 36}, {Hand::FourKsQsJs, 108}, {Hand::Four2sThru10s, 432}}},
        {GameMode::DeucesWild,
         {{Hand::NONE, 2119728}, {Hand::StraightFlush, 2068}, {Hand::FourOfAKind, 31552}, {Hand::FullHouse, 12672},
          {Hand::Flush, 14472}, {Hand::Straight, 62232}, {Hand::ThreeOfAKind, 355080},
          {Hand::NaturalRoyalFlush, 4}, {Hand::FourDeuces, 48}, {Hand::RoyalFlushWithWilds, 480},
          {Hand::FiveOfAKind, 624}}},
        {GameMode::DoubleBonusDeuces,
         {{Hand::NONE, 2119728}, {Hand::StraightFlush, 2068}, {Hand::FourOfAKind, 31552}, {Hand::FullHouse, 12672},
          {Hand::Flush, 14472}, {Hand::Straight, 62232}, {Hand::ThreeOfAKind, 355080},
          {Hand::NaturalRoyalFlush, 4}, {Hand::FourDeuces, 44}, {Hand::RoyalFlushWithWilds, 480},
          {Hand::FiveAces, 52}, {Hand::Five3s4s5s, 156}, {Hand::Five6ThruK, 416}, {Hand::FourDeucesWithAce, 4}}},
        {GameMode::SuperBonusDeuces,
         {{Hand::NONE, 2119728}, {Hand::StraightFlush, 2068}, {Hand::FourOfAKind, 31552}, {Hand::FullHouse, 12672},
          {Hand::Flush, 14472}, {Hand::Straight, 62232}, {Hand::ThreeOfAKind, 355080},
          {Hand::NaturalRoyalFlush, 4}, {Hand::FourDeuces, 44}, {Hand::RoyalFlushWithWilds, 480},
          {Hand::FiveOfAKind, 576}, {Hand::FourDeucesWithAce, 4}, {Hand::FiveOfAKindWithOneDeuce, 48}}},
        {GameMode::JokerPoker,
         {{Hand::NONE, 2307672}, {Hand::StraightFlush, 180}, {Hand::FourOfAKind, 3120}, {Hand::FullHouse, 6552},
          {Hand::Flush, 7804}, {Hand::Straight, 20532}, {Hand::ThreeOfAKind, 137280}, {Hand::TwoPair, 123552},
          {Hand::NaturalRoyalFlush, 4}, {Hand::FiveOfAKind, 13}, {Hand::KingsOrBetter, 262956},
          {Hand::RoyalFlushWithJoker, 20}}},
        {GameMode::DoubleJokerPoker,
         {{Hand::NONE, 2740476}, {Hand::StraightFlush, 540}, {Hand::FourOfAKind, 9360}, {Hand::FullHouse, 9360},
          {Hand::Flush, 11388}, {Hand::Straight, 34704}, {Hand::ThreeOfAKind, 232968}, {Hand::TwoPair, 123552},
          {Hand::NaturalRoyalFlush, 4}, {Hand::FiveOfAKind, 78}, {Hand::RoyalFlushWithJoker, 80}}},
    };
    for (const auto& c : cases) {
        // Starting from zeros turns an unlisted category into an expected count of 0.
        HandCensus::Counts expected{};
        for (const auto& [hand, count] : c.counts) expected[static_cast<size_t>(hand)] = count;
        const HandCensus::Counts got = HandCensus::Count(c.mode);
        // NONE is compared as well, and EXPECT_EQ carries on after a mismatch, so one run shows
        // both the category that lost hands and the one that gained them.
        for (int32_t value = 0; value < HandCount; ++value) {
            EXPECT_EQ(got[static_cast<size_t>(value)], expected[static_cast<size_t>(value)])
                << EnumExtensions::GetName(c.mode) << " " << EnumExtensions::GetName(static_cast<Hand>(value));
        }
    }
}

}  // namespace
}  // namespace orv::tools
