#pragma once
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace orv::testing {

// True where the environment says CI=true: there every tool a test needs must be installed.
inline bool InCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace orv::testing

// In a test body: when `condition` does not hold, skips the test with `reason`, or fails it
// under CI=true.
#define ORV_REQUIRE(condition, reason)                                          \
    do {                                                                        \
        if (!(condition)) {                                                     \
            if (::orv::testing::InCi()) FAIL() << (reason) << " (required where CI=true)"; \
            GTEST_SKIP() << (reason);                                           \
        }                                                                       \
    } while (false)
