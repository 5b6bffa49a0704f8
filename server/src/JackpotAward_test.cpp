/*
 * Checks the jackpot arithmetic and its weekly window with fixed times around one UTC week. The
 * last test also compares the window with DataManager, whose timing is static and shared, so it
 * sets that timing and the clock first and sets both again at its end.
 */
#include "server/JackpotAward.h"

#include <gtest/gtest.h>

#include "platform/time/Clock.h"
#include "playerdata/DataManager.h"

namespace orv::server {
namespace {

constexpr int64_t kMonday = 1797206400;       // 2026-12-14 00:00 UTC
constexpr int64_t kSaturday = 1797638400;     // 2026-12-19 00:00 UTC
constexpr int64_t kNextMonday = 1797811200;   // 2026-12-21 00:00 UTC

TEST(JackpotAwardTest, GrowsFromTheLastClaimOnTopOfTheFloor) {
    JackpotAward award;
    award.lastClaimTime = kMonday;
    const int64_t anHourLater = kMonday + 3600;
    // 30 coins x 3600 seconds.
    EXPECT_EQ(award.TimeBasedReward(anHourLater), 108000u);
    // One dollar: no paytable term; five dollars: the 4000-credit royal less the base.
    EXPECT_EQ(award.Amount(anHourLater, 100, 400000), 508000u);
    // 199 is one below the threshold, so the win of 796000 is ignored.
    EXPECT_EQ(award.Amount(anHourLater, 199, 796000), 508000u);
    EXPECT_EQ(award.Amount(anHourLater, 500, 2000000), 2108000u);
    // At exactly 200 the term counts: 108000 + 400000 + 800000 - 400000.
    EXPECT_EQ(award.Amount(anHourLater, 200, 800000), 908000u);
}

TEST(JackpotAwardTest, ClaimTimeInTheFutureAddsNothing) {
    JackpotAward award;
    award.lastClaimTime = kMonday + 100;
    EXPECT_EQ(award.TimeBasedReward(kMonday), 0u);
    EXPECT_EQ(award.Amount(kMonday, 100, 400000), 400000u);
}

TEST(JackpotAwardTest, ElapsedTimeBeyondThirtyTwoBitsIsHeldAtTheMaximum) {
    JackpotAward award;
    award.incrementalReward = 1;
    // Elapsed time is 2^32 + 100 seconds, which a plain cut to 32 bits would turn into 100.
    award.lastClaimTime = kMonday - (int64_t{1} << 32) - 100;
    // The expected value goes through float too, because INT32_MAX rounds up to 2147483648 there.
    EXPECT_EQ(award.TimeBasedReward(kMonday), static_cast<uint64_t>(static_cast<float>(INT32_MAX)));
}

TEST(JackpotAwardTest, PayTableTermNeverTakesTheAmountBelowZero) {
    JackpotAward award;
    award.floorReward = 0;
    award.incrementalReward = 0;
    award.lastClaimTime = kMonday;
    // Only the win of 1000 stands against the base of 400000, so the result is held at 0.
    EXPECT_EQ(award.Amount(kMonday + 10, 200, 1000), 0u);
}

TEST(JackpotAwardTest, EpicWindowRunsFromSaturdayToMonday) {
    // kNextMonday is exactly start + duration, yet not epic: WeekStart has already moved to the
    // new week, whose own window opens on its Saturday.
    const struct {
        int64_t now;
        bool epic;
    } cases[] = {
        {kSaturday, true},
        {kSaturday + 12 * 3600, true},
        {kNextMonday - 60, true},
        {kNextMonday, false},
        {kSaturday - 60, false},
        {kMonday, false},
    };
    JackpotAward award;
    for (const auto& c : cases) {
        EXPECT_EQ(award.IsEpic(c.now), c.epic) << c.now;
    }
    EXPECT_EQ(JackpotAward::WeekStart(kNextMonday - 60), kMonday);
    award.lastClaimTime = kSaturday;
    // Ten seconds at 30 coins on top of the epic floor of 1200000.
    EXPECT_EQ(award.Amount(kSaturday + 10, 100, 400000), 1200300u);
}

TEST(JackpotAwardTest, EpicWindowAgreesWithTheDeviceAtItsEdgesForAnyTiming) {
    const struct {
        int32_t offset;
        int32_t duration;
    } timings[] = {{432000, 172800}, {3600, 60}, {86400 + 1, 7200}, {0, 1}};
    for (const auto& t : timings) {
        JackpotAward award;
        award.epicStartOffset = t.offset;
        award.epicDuration = t.duration;
        DataManager::EpicJackpotStartOffset = t.offset;
        DataManager::EpicJackpotDuration = t.duration;
        const int64_t start = kMonday + t.offset;
        // One second to either side of both edges, so a swap of < and <= would show.
        for (const int64_t now : {start - 1, start, start + 1, start + t.duration - 1, start + t.duration,
                                  start + t.duration + 1}) {
            platform::Clock::SetFixed(now);
            EXPECT_EQ(award.IsEpic(now), DataManager::IsEpicJackpot()) << t.offset << "+" << t.duration << " at " << now;
        }
        // 432000 + 172800 is exactly seven days, so that window's last second already falls in the
        // next week and is not epic.
        if (t.offset + t.duration >= 7 * 86400) continue;  // the window ends with the week
        // The last second belongs to the window.
        EXPECT_TRUE(award.IsEpic(start + t.duration)) << t.offset << "+" << t.duration;
        EXPECT_FALSE(award.IsEpic(start + t.duration + 1)) << t.offset << "+" << t.duration;
    }
    // The timing and the clock outlive this test, so later tests in the same process would
    // otherwise run with the last values of the loop.
    DataManager::EpicJackpotStartOffset = 432000;
    DataManager::EpicJackpotDuration = 172800;
    platform::Clock::UseSystemTime();
}

}  // namespace
}  // namespace orv::server
