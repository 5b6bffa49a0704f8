/*
 * Checks the ordering with a table of pairs, and the version of this build against a fixed lower
 * bound.
 */
#include "online/VersionComparer.h"

#include <gtest/gtest.h>

#include "online/BuildVersion.h"

namespace orv {
namespace {

TEST(VersionComparerTest, ComparesComponentsAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"1.10", "1.9", 1},      {"2", "2.0.0", 0},   {"1.2.3", "1.2.4", -1}, {"1.9.3", "1.10.0", -1},
        {"2.0", "2.0.0", 0},     {"1.0.0", "1.0.0", 0}, {"", "0", 0},        {"3.1-beta", "3.1", 0},
        {"3.rc", "3.0", 0},      {"10.0", "9.99.99", 1}, {"1.0.1", "1", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionComparer::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // The swapped pair must give the opposite sign, so each row also checks symmetry and the
        // equal rows must stay 0.
        EXPECT_EQ(VersionComparer::CompareVersions(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(VersionComparerTest, TheBuildIsAtLeastTheShippedMinimum) {
    // An empty version would compare as 0, so this check makes the cause of a failure plain.
    EXPECT_FALSE(BuildVersion::Current().buildVersion.empty());
    EXPECT_GE(VersionComparer::CompareVersions(BuildVersion::Current().buildVersion, "1.0.0"), 0);
}

}  // namespace
}  // namespace orv
