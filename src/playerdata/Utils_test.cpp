/*
 * Checks that the variant tests read the current game mode on each call, by switching it between
 * three variants.
 */
#include "playerdata/Utils.h"

#include <gtest/gtest.h>

#include "playerdata/DataManager.h"

namespace orv {
namespace {

TEST(UtilsTest, VariantTestsFollowTheCurrentGameMode) {
    struct Case {
        GameMode mode;
        bool deuces, wild;
        Hand jackpotHand;
    };
    const Case cases[] = {
        {GameMode::JacksOrBetter, false, false, Hand::RoyalFlush},
        {GameMode::DoubleBonusDeuces, true, true, Hand::NaturalRoyalFlush},
        {GameMode::DoubleJokerPoker, false, true, Hand::NaturalRoyalFlush},
    };
    for (const Case& c : cases) {
        DataManager::CurrentGameMode = c.mode;
        EXPECT_EQ(Utils::IsDeucesWild(), c.deuces);
        EXPECT_EQ(Utils::IsWild(), c.wild);
        EXPECT_TRUE(Utils::HandValidForJackpot(c.jackpotHand));
        // The royal flush that must not qualify is the other one: the plain RoyalFlush where there
        // are wild cards, NaturalRoyalFlush where there are none.
        EXPECT_FALSE(Utils::HandValidForJackpot(c.wild ? Hand::RoyalFlush : Hand::NaturalRoyalFlush));
    }
    // The mode is static, so a later test would otherwise start in the last variant of the table.
    DataManager::CurrentGameMode = GameMode::JacksOrBetter;
}

}  // namespace
}  // namespace orv
