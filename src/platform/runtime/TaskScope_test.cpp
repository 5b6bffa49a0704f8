/*
 * Checks that tasks end with their scope, whether the scope is destroyed from outside, cancelled,
 * or destroyed by its own task, and that a scope can outlive its runtime. Coroutines report
 * through references to test locals, which therefore have to outlive the frames. Manual frames
 * decide how far each task gets before it is stopped.
 */
#include "platform/runtime/TaskScope.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/WaitAwaiter.h"
#include "platform/runtime/WhenAll.h"

namespace orv::platform {
namespace {

Task<> Poll(int& polls, bool& destroyed) {
    // The destructor runs when the coroutine frame is destroyed, which tells a cancelled task from
    // one merely left suspended in its endless loop.
    struct Flag {
        bool* flag;
        ~Flag() { *flag = true; }
    } flag{&destroyed};
    while (true) {
        co_await Wait(1);
        ++polls;
    }
}

TEST(TaskScopeTest, DestroyingTheOwnerStopsItsTasks) {
    Runtime runtime;
    int polls = 0;
    bool destroyed = false;
    auto owner = std::make_unique<TaskScope>(&runtime);
    owner->Start(Poll(polls, destroyed), "poll");
    // Waits of one second end at about 1 and 2 s; the third is still pending when the owner goes
    // away.
    runtime.Advance(2.5, 10);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(owner->RunningCount(), 1u);
    owner.reset();
    EXPECT_TRUE(destroyed);
    runtime.Advance(5, 10);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(runtime.RunningTaskCount(), 0u);
}

TEST(TaskScopeTest, CancelReachesEveryFrameOfTheChain) {
    Runtime runtime;
    int polls = 0;
    bool destroyed = false;
    bool afterAll = false;
    TaskScope scope(&runtime);
    scope.Start(
        [](int& p, bool& d, bool& after) -> Task<> {
            // Puts Poll two awaits below the started task, beside a branch that finishes early, so
            // cancelling has to reach through both WhenAll and a plain await.
            co_await WhenAll([](int& p2, bool& d2) -> Task<> { co_await Poll(p2, d2); }(p, d),
                             []() -> Task<> { co_await NextFrame(); }());
            after = true;
        }(polls, destroyed, afterAll),
        "nested");
    runtime.Advance(1, 10);
    scope.CancelAll();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scope.RunningCount(), 0u);
    runtime.Advance(3, 10);
    EXPECT_EQ(polls, 1);
    EXPECT_FALSE(afterAll);
}

TEST(TaskScopeTest, TaskThatDestroysItsOwnScopeStopsAtItsNextWait) {
    Runtime runtime;
    auto scope = std::make_unique<TaskScope>(&runtime);
    int steps = 0;
    scope->Start(
        [](std::unique_ptr<TaskScope>& owner, int& s) -> Task<> {
            co_await NextFrame();
            ++s;
            // The frame is running and cannot be destroyed yet, so the next increment still
            // happens. The following wait is where it ends, leaving `steps` at 2.
            owner.reset();  // the component goes away from inside its own task
            ++s;
            co_await NextFrame();
            ++s;
        }(scope, steps),
        "self");
    runtime.Advance(1, 10);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(runtime.RunningTaskCount(), 0u);
}

TEST(TaskScopeTest, FinishedTasksLeaveTheScopeAndScopeMayOutliveTheRuntime) {
    TaskScope scope;
    {
        Runtime runtime;
        // The scope was made without a runtime and binds to the current one at its first Start, so
        // the test only makes sense if that is the local one.
        if (Runtime::Current() != &runtime) GTEST_SKIP() << "another runtime is current";
        scope.Start([]() -> Task<> { co_await NextFrame(); }(), "short");
        scope.Start([]() -> Task<> { co_await Wait(100); }(), "long");
        EXPECT_EQ(scope.RunningCount(), 2u);
        runtime.Step(0.1);
        EXPECT_EQ(scope.RunningCount(), 1u);
    }
    EXPECT_EQ(scope.RunningCount(), 0u);
    // The scope stays bound to the destroyed runtime, so Begin logs an error and destroys the
    // frame unrun.
    scope.Start([]() -> Task<> { co_return; }(), "too late");
}

}  // namespace
}  // namespace orv::platform
