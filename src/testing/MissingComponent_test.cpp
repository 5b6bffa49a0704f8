/*
 * Runs the macro through a helper function while a scoped guard sets CI: "true" must produce a
 * fatal failure, and other values must leave InCi() false.
 */
#include "testing/MissingComponent.h"

#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace orv::testing {
namespace {

// Sets CI for the test's length, then puts the earlier value back.
class CiSetting {
public:
    explicit CiSetting(const char* value) {
        // Copied into a string because the setenv or unsetenv below may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("CI")) old_ = old;
        if (value)
            setenv("CI", value, 1);
        else
            unsetenv("CI");
    }
    ~CiSetting() {
        if (old_)
            setenv("CI", old_->c_str(), 1);
        else
            unsetenv("CI");
    }

private:
    std::optional<std::string> old_;
};

void NeedsNode() { ORV_MISSING_COMPONENT("Node.js is not installed"); }

TEST(MissingComponentTest, FailsUnderCiOnly) {
    {
        CiSetting ci("true");
        EXPECT_TRUE(MissingComponent::InCi());
        EXPECT_FATAL_FAILURE(NeedsNode(), "Node.js is not installed (CI=true");
    }
    // The null pointer stands for CI unset; its cast gives the list one element type.
    for (const char* value : {static_cast<const char*>(nullptr), "false", "1", ""}) {
        CiSetting ci(value);
        EXPECT_FALSE(MissingComponent::InCi()) << (value ? value : "unset");
    }
}

}  // namespace
}  // namespace orv::testing
