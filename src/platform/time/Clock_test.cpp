/*
 * Checks the UTC conversions in both directions against known dates, and the fixed clock through
 * its whole cycle of fix, advance and release.
 */
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

using orv::platform::Clock;
using orv::platform::DateTime;

TEST(Clock, UtcConversionRoundTrips) {
    struct Case {
        int64_t unix;
        DateTime utc;
    };
    // Covers the epoch, a leap day in a century year, a year's last second, the 32-bit maximum and
    // a negative time.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 4}},
        {951782400, {2000, 2, 29, 0, 0, 0, 2}},
        {1767225599, {2025, 12, 31, 23, 59, 59, 3}},
        {2147483647, {2038, 1, 19, 3, 14, 7, 2}},
        {-1, {1969, 12, 31, 23, 59, 59, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Clock::ToUtc(c.unix), c.utc) << c.unix;
        EXPECT_EQ(Clock::FromUtc(c.utc), c.unix) << c.unix;
    }
}

TEST(Clock, FixedClockAdvancesOnlyWhenTold) {
    Clock::SetFixed(1'700'000'000);
    EXPECT_EQ(Clock::NowUnixSeconds(), 1'700'000'000);
    Clock::Advance(90);
    EXPECT_EQ(Clock::CurrentUnixTime(), 1'700'000'090);
    // The fixed time is process-wide, so it is released here before later tests run.
    Clock::UseSystemTime();
    EXPECT_GT(Clock::NowUnixSeconds(), 1'700'000'090);
}
