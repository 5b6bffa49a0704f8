/*
 * Runs every variant through the group tests, the joker count and the jackpot test, using one
 * table of expected answers.
 */
#include "rules/Utils.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(UtilsTest, VariantGroupsJackpotHandAndJokers) {
    // The table has a row for each of the 16 GameMode members; a new member needs its own row, as
    // nothing here detects a missing one.
    const struct {
        GameMode mode;
        bool deuces;
        bool wild;
        int32_t jokers;
    } cases[] = {
        {GameMode::JacksOrBetter, false, false, 0},    {GameMode::DeucesWild, true, true, 0},
        {GameMode::JokerPoker, false, true, 1},        {GameMode::TensOrBetter, false, false, 0},
        {GameMode::DoubleDeucesWild, true, true, 0},   {GameMode::DoubleJokerPoker, false, true, 2},
        {GameMode::SuperBonusDeuces, true, true, 0},   {GameMode::DoubleBonusDeuces, true, true, 0},
        {GameMode::BonusVideoPoker, false, false, 0},  {GameMode::DoubleBonus, false, false, 0},
        {GameMode::WhiteHotAces, false, false, 0},     {GameMode::TripleBonus, false, false, 0},
        {GameMode::UltraBonus, false, false, 0},       {GameMode::AllAmerican, false, false, 0},
        {GameMode::DoubleDoubleBonus, false, false, 0}, {GameMode::TripleDoubleBonus, false, false, 0},
    };
    for (const auto& c : cases) {
        // Names the variant by number in a failure message, since all rows share the same
        // expectations.
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(Utils::IsDeucesWild(c.mode), c.deuces);
        EXPECT_EQ(Utils::IsWild(c.mode), c.wild);
        EXPECT_EQ(Utils::JokerCount(c.mode), c.jokers);
        // The two royals are mirror images: the natural one counts just when the variant is wild,
        // the plain one just when it is not. The two hands after them must fail in both groups.
        EXPECT_EQ(Utils::HandValidForJackpot(c.mode, Hand::NaturalRoyalFlush), c.wild);
        EXPECT_EQ(Utils::HandValidForJackpot(c.mode, Hand::RoyalFlush), !c.wild);
        EXPECT_FALSE(Utils::HandValidForJackpot(c.mode, Hand::RoyalFlushWithWilds));
        EXPECT_FALSE(Utils::HandValidForJackpot(c.mode, Hand::StraightFlush));
    }
}

}  // namespace
}  // namespace orv
