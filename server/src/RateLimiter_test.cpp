/*
 * Checks the token buckets and the failure backoff at time points passed in by hand, so refills
 * and the ends of blocks are exact and no test has to sleep.
 */
#include "RateLimiter.h"

#include <gtest/gtest.h>

#include <string>

#include "FailureBackoff.h"

namespace orv::server {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiterTest, BurstThenRefillWithRetryAfter) {
    RateLimiter limiter(2, 4);  // two a second, four at once
    const auto t0 = RateLimiter::Clock::time_point() + 1h;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(limiter.Admit("a", t0), std::nullopt) << i;
    EXPECT_EQ(limiter.Admit("a", t0), 1);
    EXPECT_EQ(limiter.Admit("b", t0), std::nullopt);  // keys are apart
    // Half a second at two a second regains one token, which this call spends, so the next one is
    // refused.
    EXPECT_EQ(limiter.Admit("a", t0 + 500ms), std::nullopt);
    EXPECT_EQ(limiter.Admit("a", t0 + 500ms), 1);
    // A long pause refills to the burst, never beyond it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(limiter.Admit("a", t0 + 1h), std::nullopt);
    EXPECT_TRUE(limiter.Admit("a", t0 + 1h));

    RateLimiter slow(1.0 / 60, 1);  // one a minute
    EXPECT_EQ(slow.Admit("x", t0), std::nullopt);
    // Thirty seconds regain half a token; the missing half takes another 30.
    EXPECT_EQ(slow.Admit("x", t0 + 30s), 30);

    RateLimiter off(0, 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(off.Admit("a", t0), std::nullopt);
}

TEST(RateLimiterTest, AKeyFloodStaysBoundedAndKeepsLimiting) {
    // 64 keys over 16 shards leave four buckets to a shard, so the flood forces evictions.
    RateLimiter limiter(1, 1, 64);
    const auto t0 = RateLimiter::Clock::time_point() + 1h;
    EXPECT_EQ(limiter.Admit("victim", t0), std::nullopt);
    for (int i = 0; i < 100000; ++i) limiter.Admit("k" + std::to_string(i), t0 + 1ms * (i % 100));
    // The flood evicted whatever it had to; fresh keys are still admitted, a busy one refused.
    EXPECT_EQ(limiter.Admit("fresh", t0 + 200ms), std::nullopt);
    EXPECT_TRUE(limiter.Admit("fresh", t0 + 200ms));
}

TEST(FailureBackoffTest, BlocksDoubleAfterTheFreeFailuresAndSuccessForgets) {
    // Two failures are free and a block is capped at 8 seconds, which is why the last two expected
    // values are equal.
    FailureBackoff backoff(2, 8s);
    auto now = FailureBackoff::Clock::time_point() + 1h;
    backoff.Failure("ip", now);
    backoff.Failure("ip", now);
    EXPECT_EQ(backoff.BlockedFor("ip", now), 0);
    const int expected[] = {1, 2, 4, 8, 8};
    for (int block : expected) {
        backoff.Failure("ip", now);
        EXPECT_EQ(backoff.BlockedFor("ip", now), block);
        EXPECT_EQ(backoff.BlockedFor("other", now), 0);
        // Steps to the exact end of the block. Waiting it out frees the key but keeps its failure
        // count, so the next block is longer until the cap.
        now += std::chrono::seconds(block);
        EXPECT_EQ(backoff.BlockedFor("ip", now), 0);
    }
    backoff.Success("ip");
    // The count restarted with the success, so this failure is within the free two again.
    backoff.Failure("ip", now);
    EXPECT_EQ(backoff.BlockedFor("ip", now), 0);
}

}  // namespace
}  // namespace orv::server
