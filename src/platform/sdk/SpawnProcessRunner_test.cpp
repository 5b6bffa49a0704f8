/*
 * Runs real programs to check that arguments pass through unchanged and that exit codes and start
 * failures are told apart; printf and false must be on the PATH.
 */
#include "platform/sdk/SpawnProcessRunner.h"

#include <gtest/gtest.h>

namespace orv::platform {
namespace {

// printf repeats its format for the remaining arguments, so each ends in a bar and the final empty
// one shows as a bare bar after "-n|". A shell would have expanded $HOME and the star.
TEST(SpawnProcessRunnerTest, ArgumentsReachTheProgramVerbatim) {
    SpawnProcessRunner runner;
    const ProcessResult result = runner.Run("printf", {"%s|", "two words", "$HOME", "; echo injected", "*", "-n", ""});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "two words|$HOME|; echo injected|*|-n||");
}

TEST(SpawnProcessRunnerTest, ReportsExitCodesAndProgramsThatCannotStart) {
    SpawnProcessRunner runner;
    EXPECT_EQ(runner.Run("false", {}).exitCode, 1);
    const ProcessResult missing = runner.Run("orvanta-no-such-helper", {"x"});
    EXPECT_EQ(missing.exitCode, -1);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_NE(missing.output.find("cannot start orvanta-no-such-helper"), std::string::npos);
}

}  // namespace
}  // namespace orv::platform
