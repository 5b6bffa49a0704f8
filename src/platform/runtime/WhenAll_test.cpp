/*
 * Runs lists of tasks through WhenAll and checks the moment it finishes, the order of the results
 * and what happens to a failure. Each outer task writes what it saw to locals of the test, which
 * reads them after Advance or, for tasks that never suspend, straight after Start.
 */
#include "platform/runtime/WhenAll.h"

#include <gtest/gtest.h>

#include "platform/runtime/WaitAwaiter.h"
#include "testing/LogCapture.h"

namespace orv::platform {
namespace {

Task<int> After(double seconds, int value) {
    co_await Wait(seconds);
    co_return value;
}

Task<int> Immediately(int value) { co_return value; }

TEST(WhenAllTest, RunsSideBySideAndKeepsResultOrder) {
    Runtime runtime;
    std::vector<int> results;
    double doneAt = -1;
    runtime.Start(
        [](Runtime& rt, std::vector<int>& out, double& at) -> Task<> {
            std::vector<Task<int>> tasks;
            tasks.push_back(After(2, 1));
            // The tasks finish in the order 2, 3, 1 by value, but the results keep the order of
            // the list.
            tasks.push_back(Immediately(2));
            tasks.push_back(After(1, 3));
            out = co_await WhenAll(std::move(tasks));
            at = rt.Time();
        }(runtime, results, doneAt),
        "all");
    runtime.Advance(3, 10);
    EXPECT_EQ(results, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(doneAt, 2.0, 1e-9);  // the longest, not the sum
}

TEST(WhenAllTest, EmptyAndAllImmediateFinishWithoutWaiting) {
    Runtime runtime;
    int finished = 0;
    runtime.Start(
        [](int& f) -> Task<> {
            // With no tasks the join count goes from 1 straight to 0, so the awaiting task is not
            // suspended.
            co_await WhenAll(std::vector<Task<void>>{});
            std::vector<Task<int>> quick;
            quick.push_back(Immediately(1));
            quick.push_back(Immediately(2));
            auto values = co_await WhenAll(std::move(quick));
            f = values[0] + values[1];
        }(finished),
        "quick");
    EXPECT_EQ(finished, 3);
}

TEST(WhenAllTest, WaitsForAllThenRethrowsAFailure) {
    testing::LogCapture log;
    Runtime runtime;
    std::string caught;
    double caughtAt = -1;
    bool slowFinished = false;
    runtime.Start(
        [](Runtime& rt, std::string& out, double& at, bool& slow) -> Task<> {
            try {
                // The failure at 0.5 s is held until the second task ends at 1.5 s. It then
                // reaches the catch below, so nothing is logged.
                co_await WhenAll(
                    []() -> Task<> {
                        co_await Wait(0.5);
                        throw std::runtime_error("first failed");
                    }(),
                    [](bool& s) -> Task<> {
                        co_await Wait(1.5);
                        s = true;
                    }(slow));
            } catch (const std::exception& e) {
                out = e.what();
                at = rt.Time();
            }
        }(runtime, caught, caughtAt, slowFinished),
        "mixed");
    runtime.Advance(2, 10);
    EXPECT_EQ(caught, "first failed");
    EXPECT_NEAR(caughtAt, 1.5, 1e-9);
    EXPECT_TRUE(slowFinished);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace orv::platform
