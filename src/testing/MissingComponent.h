#pragma once
// Tests that need a component the project's scripts install (Node.js, Chromium, PostgreSQL).
#include <gtest/gtest.h>

#include <string>

namespace orv::testing {

// Where such a test finds its component missing: on a developer's machine it skips, and
// under CI (CI=true) it fails, so a green CI run means every such test ran.
class MissingComponent {
public:
    // CI is "true".
    static bool InCi();
    // `reason` with what CI expects.
    static std::string FailureText(const std::string& reason);
};

}  // namespace orv::testing

// Skips the test for `reason`, or fails it under CI; ends the test (or SetUp) either way.
#define ORV_MISSING_COMPONENT(reason)                                                              \
    do {                                                                                           \
        const std::string orvMissingReason = (reason);                                             \
        if (::orv::testing::MissingComponent::InCi())                                              \
            GTEST_FAIL() << ::orv::testing::MissingComponent::FailureText(orvMissingReason);       \
        GTEST_SKIP() << orvMissingReason;                                                          \
    } while (false)
