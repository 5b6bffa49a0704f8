#include "server/RateLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "server/FailureBackoff.h"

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

// The edges a player or an operator sees: exactly `burst` requests pass at once, the next is
// told the whole seconds until one token is back, and a retry at exactly that moment passes
// while one a millisecond before the token is back does not.
TEST(RateLimiterTest, RefusalsStartAndEndAtTheExactEdge) {
    const struct {
        const char* name;
        double perSecond;
        double burst;
        int retryAfter;                       // whole seconds for one token
        std::chrono::milliseconds refill;     // when exactly one token is back
    } cases[] = {
        {"player requests 10/s, burst 50", 10, 50, 1, 100ms},
        {"sign-ins 60/min", 60 / 60.0, 60, 1, 1000ms},
        {"sign-ins 5/min", 5 / 60.0, 5, 12, 12000ms},
        {"sign-ins 3/min", 3 / 60.0, 3, 20, 20000ms},
        {"sign-ins 1/min", 1 / 60.0, 1, 60, 60000ms},
        {"player requests 3/s, burst 3", 3, 3, 1, 334ms},
    };
    const auto t0 = RateLimiter::Clock::time_point() + 1h;
    for (const auto& c : cases) {
        RateLimiter limiter(c.perSecond, c.burst);
        for (int i = 0; i < static_cast<int>(c.burst); ++i) ASSERT_EQ(limiter.Admit("k", t0), std::nullopt) << c.name << " " << i;
        EXPECT_EQ(limiter.Admit("k", t0), c.retryAfter) << c.name;

        RateLimiter early(c.perSecond, c.burst);
        for (int i = 0; i < static_cast<int>(c.burst); ++i) early.Admit("k", t0);
        EXPECT_TRUE(early.Admit("k", t0 + c.refill - 1ms)) << c.name;
        EXPECT_EQ(early.Admit("k", t0 + c.refill), std::nullopt) << c.name;
        EXPECT_TRUE(early.Admit("k", t0 + c.refill)) << c.name;  // one token, one request

        RateLimiter told(c.perSecond, c.burst);
        for (int i = 0; i < static_cast<int>(c.burst); ++i) told.Admit("k", t0);
        const auto wait = told.Admit("k", t0);
        ASSERT_TRUE(wait) << c.name;
        EXPECT_EQ(told.Admit("k", t0 + std::chrono::seconds(*wait)), std::nullopt) << c.name;
    }
}

// The default admin back-off: five wrong tokens are free, the sixth blocks for exactly 1 s,
// each further one twice as long, never beyond 15 minutes.
TEST(FailureBackoffTest, BlocksStartAndEndAtTheExactEdge) {
    FailureBackoff backoff(5);
    auto now = FailureBackoff::Clock::time_point() + 1h;
    for (int i = 0; i < 5; ++i) {
        backoff.Failure("ip", now);
        EXPECT_EQ(backoff.BlockedFor("ip", now), 0) << i;
    }
    for (int64_t block = 1, failures = 6; failures <= 20; ++failures, block = std::min<int64_t>(block * 2, 900)) {
        backoff.Failure("ip", now);
        EXPECT_EQ(backoff.BlockedFor("ip", now), block) << failures;
        EXPECT_EQ(backoff.BlockedFor("ip", now + std::chrono::seconds(block) - 1ms), 1) << failures;
        now += std::chrono::seconds(block);
        EXPECT_EQ(backoff.BlockedFor("ip", now), 0) << failures;
    }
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
