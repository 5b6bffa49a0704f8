/*
 * Checks the countdown texts and the claim rule behind them by placing the last claim a chosen
 * number of seconds in the past. The wait they expect is 7200 seconds without a purchase and 3600
 * with one.
 */
#include "rewards/Utils.h"

#include <gtest/gtest.h>

#include "testing/playerdata/FakeCollaborators.h"

namespace orv {
namespace {

class BonusTimeTest : public testing::PlayerDataTest {
protected:
    // The last claim `secondsAgo` before now; a payer has one purchase.
    void Claimed(int64_t secondsAgo, bool payer = false) {
        Data().backend.adPresentation.LastRewardTime = platform::Clock::CurrentUnixTime() - secondsAgo;
        Data().backend.userData.gameStats.IapPurchases = payer ? 1 : 0;
    }
};

TEST_F(BonusTimeTest, CountdownTextAtTheEdgesOfBothIntervals) {
    struct Case {
        int64_t secondsAgo;
        bool payer;
        const char* text;
    };
    // Rows written as a difference are the interval minus the seconds left. 3700 seconds after a
    // claim, 3500 remain without a purchase, which is 58 minutes and 20 seconds and is cut to "0h
    // 58m".
    const Case cases[] = {
        {7200 - 5400, false, "Bonus in\n1h 30m"},  // 90 minutes left
        {7200 - 59, false, "Bonus in\n0h 0m"},     // 59 seconds left
        {7200 - 7199, false, "Bonus in\n1h 59m"},  // 119 min 59 s left
        {7200 - 30, false, "Bonus in\n0h 0m"},
        {3700, false, "Bonus in\n0h 58m"},
        {3700, true, ""},                          // the payer's hour has passed
        {3600 - 3600, true, "Bonus in\n1h 0m"},    // a payer who just claimed
        {7200, false, "Bonus in\n0h 0m"},          // exactly at the claim time: not yet
        {7201, false, ""},                         // one second later
    };
    for (const Case& c : cases) {
        Claimed(c.secondsAgo, c.payer);
        EXPECT_EQ(Utils::hourlyBonusButtonTimerString(), c.text) << c.secondsAgo << " payer " << c.payer;
        // The text must be empty exactly when the claim is open.
        EXPECT_EQ(DataManager::CanClaimHourlyBonus(), std::string(c.text).empty());
    }
}

TEST_F(BonusTimeTest, NewPlayerIsReadyAndAFirstPurchaseMovesTheClaimTimeAnHourEarlier) {
    // A claim time of 0 lies in 1970, so either interval is long over.
    Data().backend.adPresentation.LastRewardTime = 0;
    EXPECT_TRUE(DataManager::CanClaimHourlyBonus());
    EXPECT_EQ(Utils::hourlyBonusTimeRemaining(), 0);

    Claimed(600);
    EXPECT_EQ(Utils::hourlyBonusTimeRemaining(), 6600);
    Data().backend.userData.gameStats.IapPurchases = 1;
    // The interval is worked out on each call: 7200 - 600 = 6600 before the purchase, 3600 - 600 =
    // 3000 after it.
    EXPECT_EQ(Utils::hourlyBonusTimeRemaining(), 3000);
}

TEST_F(BonusTimeTest, FormatTimerUsesDaysFromOneDayOnAndIgnoresTheDirection) {
    const int32_t now = Utils::CurrentUnixTime();
    // The spare 59 seconds keep the text the same if the clock ticks between reading `now` and
    // formatting.
    EXPECT_EQ(Utils::FormatTimer(now + 86400 + 5 * 3600 + 59), "1d 5h");
    EXPECT_EQ(Utils::FormatTimer(now + 5 * 3600 + 7 * 60 + 59), "5h 7m");
    EXPECT_EQ(Utils::FormatTimer(now - 600), "0h 10m");
    const platform::DateTime end = platform::Clock::ToUtc(now + 2 * 86400 + 3600);
    EXPECT_EQ(Utils::ConvertToUnixTime(end), now + 2 * 86400 + 3600);
    EXPECT_EQ(Utils::FormatTimer(end), "2d 1h");
}

}  // namespace
}  // namespace orv
