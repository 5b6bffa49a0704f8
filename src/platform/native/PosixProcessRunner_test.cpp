/*
 * Runs real system programs to check lookup, argument passing, exit codes and captured output. The
 * inputs include spaces, quotes and shell syntax, so a runner that went through a shell would give
 * different results.
 */
#include "platform/native/PosixProcessRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "testing/TempDir.h"

namespace orv::platform {
namespace {

TEST(PosixProcessRunnerTest, FindsProgramsOnThePathAndByPath) {
    PosixProcessRunner runner;
    EXPECT_TRUE(runner.Exists("sh"));
    EXPECT_TRUE(runner.Exists("/bin/sh"));
    EXPECT_FALSE(runner.Exists("orvanta-no-such-program"));
    EXPECT_FALSE(runner.Exists(""));
    EXPECT_FALSE(runner.Start({"orvanta-no-such-program"}));
    EXPECT_FALSE(runner.Start({}));
}

// Shell syntax in an argument stays part of that argument.
TEST(PosixProcessRunnerTest, PassesEachArgumentAsItIs) {
    testing::TempDir dir;
    const std::filesystem::path odd = dir.Path() / "a b; touch $HOME`x`";
    PosixProcessRunner runner;
    ASSERT_TRUE(runner.Start({"touch", odd.string()}));
    // Start doesn't wait for the child, so the test polls for the file, up to 200 times 10 ms, or
    // about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(odd); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(odd));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
    // A single entry shows that the name was not split at its space or semicolon, which would have
    // created other files.
    EXPECT_EQ(entries, 1u);
}

TEST(PosixProcessRunnerTest, RunWaitsAndReturnsTheExitCodeAndOutput) {
    PosixProcessRunner runner;
    // printf repeats its format for each remaining argument, so every argument ends in a bar. The
    // empty last one adds a bar of its own, giving the final "||".
    const ProcessResult printed = runner.Run({"printf", "%s|", "two words", "$HOME", "; echo injected", "*", "-n", ""});
    EXPECT_EQ(printed.exitCode, 0);
    EXPECT_EQ(printed.output, "two words|$HOME|; echo injected|*|-n||");
    // GNU ls exits with 2 when a path named on its command line can't be accessed.
    EXPECT_EQ(runner.Run({"ls", "/orvanta-no-such-folder"}).exitCode, 2);
    EXPECT_NE(runner.Run({"ls", "/orvanta-no-such-folder"}).output.find("orvanta-no-such-folder"), std::string::npos);
    const ProcessResult missing = runner.Run({"orvanta-no-such-program"});
    EXPECT_EQ(missing.exitCode, -1);
    EXPECT_NE(missing.output.find("cannot start orvanta-no-such-program"), std::string::npos);
    EXPECT_FALSE(runner.Run({}).Succeeded());
}

}  // namespace
}  // namespace orv::platform
