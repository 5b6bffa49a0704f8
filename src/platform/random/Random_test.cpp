/*
 * Checks the bounds of Range and that equal seeds give equal sequences.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <set>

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
    // The five values are 3 to 7; 2000 draws make missing one of them practically impossible.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(rng.Range(4, 5), 4);
    EXPECT_EQ(rng.Range(4, 4), 4);
}

TEST(Random, SameSeedSameSequence) {
    MersenneRandom a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}
