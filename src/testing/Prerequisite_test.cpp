/*
 * Runs ORV_REQUIRE through a helper function while a scoped guard sets CI: a missing tool must
 * fail under "true", and other values must leave InCi() false.
 */
#include "testing/Prerequisite.h"

#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace orv::testing {
namespace {

// Sets CI for the scope's length, then puts the earlier value back.
class CiSetting {
public:
    explicit CiSetting(const char* value) {
        // The text is copied, as the pointer from getenv may not survive the change below.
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

// The macro returns from the function around it, so it needs one that returns void.
void NeedsNode(bool installed) { ORV_REQUIRE(installed, "Node.js is not installed"); }

TEST(PrerequisiteTest, AMissingToolFailsUnderCiOnly) {
    {
        CiSetting ci("true");
        EXPECT_TRUE(InCi());
        EXPECT_FATAL_FAILURE(NeedsNode(false), "Node.js is not installed (required where CI=true)");
        // With the condition met the macro does nothing, even under CI; a failure here would count
        // against this test.
        NeedsNode(true);
    }
    for (const char* value : {static_cast<const char*>(nullptr), "false", "1", ""}) {
        CiSetting ci(value);
        EXPECT_FALSE(InCi()) << (value ? value : "unset");
    }
}

}  // namespace
}  // namespace orv::testing
