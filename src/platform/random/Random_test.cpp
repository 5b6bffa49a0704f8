/*
 * Checks two generators: the half-open ranges and repeatability of MersenneRandom, and how a
 * SeedRandom sequence follows from its hex seed and stream number. The seeds are constants, and
 * each test builds its own generators. The two SeedRandom tests share one table of expected draws,
 * which the plain seed must match and the streams must not.
 */
#include "platform/random/Random.h"
#include "platform/random/SeedRandom.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using orv::platform::MersenneRandom;

TEST(Random, RangeIsHalfOpenAndCoversEveryValue) {
    MersenneRandom rng(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = rng.Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    // 3, 4, 5, 6 and 7: in 2000 draws a uniform generator misses one of them with a chance far too
    // small to matter.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(rng.Range(4, 5), 4);
    EXPECT_EQ(rng.Range(4, 4), 4);
}

TEST(Random, SameSeedSameSequence) {
    MersenneRandom a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// The first six draws in [0, 52) from the all-zero seed.
const std::vector<int32_t> kZeroSeedFirstSix{8, 8, 47, 33, 6, 38};

TEST(SeedRandom, TheSeedAloneFixesTheSequenceAndOnlyThirtyTwoHexDigitsAreASeed) {
    using orv::platform::SeedRandom;
    // a and b differ only in letter case and must agree; c changes only the last digit, from f to
    // e.
    auto a = SeedRandom::FromHex("0123456789abcdef0123456789ABCDEF");
    auto b = SeedRandom::FromHex("0123456789ABCDEF0123456789abcdef");
    auto c = SeedRandom::FromHex("0123456789abcdef0123456789abcdee");
    ASSERT_TRUE(a && b && c);
    std::vector<int32_t> first, second, other;
    for (int i = 0; i < 64; ++i) {
        first.push_back(a->Range(i % 7, 54));
        second.push_back(b->Range(i % 7, 54));
        other.push_back(c->Range(i % 7, 54));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // The standard fixes the engine and the seeding: these values hold on every platform.
    auto fixed = SeedRandom::FromHex("00000000000000000000000000000000");
    ASSERT_TRUE(fixed);
    std::vector<int32_t> values;
    for (int i = 0; i < 6; ++i) values.push_back(fixed->Range(0, 52));
    EXPECT_EQ(values, kZeroSeedFirstSix);
    // The longer entries have 31 and 33 digits, then 32 characters with a g or an x in them:
    // length and alphabet are both checked, and a 0x prefix gets no special treatment.
    for (const char* bad : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdefa",
                            "0123456789abcdef0123456789abcdeg", "0x23456789abcdef0123456789abcdef"}) {
        EXPECT_FALSE(SeedRandom::FromHex(bad)) << bad;
    }
}

TEST(SeedRandom, EachStreamOfASeedRunsItsOwnSequenceAndNewSeedsAreSeeds) {
    using orv::platform::SeedRandom;
    const auto firstSix = [](std::optional<SeedRandom> random) {
        std::vector<int32_t> values;
        for (int i = 0; i < 6; ++i) values.push_back(random->Range(0, 52));
        return values;
    };
    const char* seed = "00000000000000000000000000000000";
    const auto one = firstSix(SeedRandom::FromHex(seed, 1));
    EXPECT_EQ(firstSix(SeedRandom::FromHex(seed, 1)), one);
    EXPECT_NE(one, kZeroSeedFirstSix);
    // Stream 0 is a stream too: its number goes in as a fifth word, so it differs from the seed
    // without one.
    EXPECT_NE(firstSix(SeedRandom::FromHex(seed, 0)), kZeroSeedFirstSix);
    EXPECT_NE(firstSix(SeedRandom::FromHex(seed, 2)), one);
    EXPECT_FALSE(SeedRandom::FromHex("0x23456789abcdef0123456789abcdef", 1));

    MersenneRandom random(5), again(5);
    const std::string made = SeedRandom::NewHex(random);
    EXPECT_EQ(made, SeedRandom::NewHex(again));
    EXPECT_TRUE(SeedRandom::FromHex(made));
    EXPECT_NE(SeedRandom::NewHex(random), made);
}
