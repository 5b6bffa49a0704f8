/*
 * Follows results from a CompletionSource to the task awaiting it, with real worker threads and a
 * Runtime stepped by hand. The cases differ in when the result comes: while the task is suspended,
 * before it awaits, or after its waiter has gone. A suspended task needs a further Step to go on,
 * while a result that is already there lets it run straight through.
 */
#include "platform/runtime/CompletionSource.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/runtime/TaskScope.h"
#include "platform/runtime/WaitAwaiter.h"

namespace orv::platform {
namespace {

// Runs frames until `done` or a real-time limit passes.
void RunUntil(Runtime& runtime, const bool& done) {
    // The limit makes a result that never comes fail the test instead of hanging it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < limit) {
        runtime.Step(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(CompletionSourceTest, WorkerResultResumesTheTaskOnTheMainThread) {
    Runtime runtime;
    std::thread worker;
    std::thread::id resumedOn;
    std::string result;
    bool done = false;
    // The lambda object dies at the end of this statement, while the coroutine lives on. The
    // variables are therefore passed as parameters, which the coroutine frame keeps, and not as
    // captures, which would go away with the lambda.
    runtime.Start(
        [](std::thread& w, std::thread::id& on, std::string& out, bool& d) -> Task<> {
            out = co_await FromCallback<std::string>([&w](CompletionSource<std::string> source) {
                w = std::thread([source] {
                    // The delay makes it likely that the task is already suspended when the result
                    // arrives, so that it is resumed through the main queue.
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    source.SetResult("loaded");
                });
            });
            on = std::this_thread::get_id();
            d = true;
        }(worker, resumedOn, result, done),
        "load");
    RunUntil(runtime, done);
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(result, "loaded");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(CompletionSourceTest, ResultSetBeforeAwaitingAndOnlyTheFirstResultCounts) {
    Runtime runtime;
    CompletionSource<int> source;
    EXPECT_TRUE(source.SetResult(7));
    EXPECT_FALSE(source.SetResult(8));
    EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
    int got = 0;
    runtime.Start(
        [](CompletionSource<int> s, int& out) -> Task<> { out = co_await s; }(source, got), "ready");
    // No Step is needed: the awaiter finds the source done, so the task does not suspend and
    // finishes inside Start.
    EXPECT_EQ(got, 7);
}

TEST(CompletionSourceTest, FailuresReachTheAwaitingTask) {
    struct Case {
        const char* name;
        std::function<void(CompletionSource<>)> complete;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"exception", [](CompletionSource<> s) { s.SetException(std::make_exception_ptr(std::runtime_error("timeout"))); },
         "timeout"},
        {"dropped without a result", [](CompletionSource<>) {}, "completion source dropped without a result"},
        {"void result", [](CompletionSource<> s) { s.SetResult(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        // This start value tells a task that never got past its await from one that finished
        // without an error, which leaves the text empty.
        std::string error = "not resumed";
        runtime.Start(
            [](std::function<void(CompletionSource<>)> complete, std::string& out) -> Task<> {
                try {
                    co_await FromCallback([&](CompletionSource<> s) {
                        // Joining here settles the outcome before FromCallback returns its task.
                        // In the dropped case the last copy of the source is gone by then, and its
                        // producer has stored the error.
                        std::thread([complete, s]() mutable {
                            complete(std::move(s));
                        }).join();
                    });
                    out.clear();
                } catch (const std::exception& e) {
                    out = e.what();
                }
            }(c.complete, error),
            c.name);
        runtime.Step(0.01);
        EXPECT_EQ(error, c.expected);
    }
}

TEST(CompletionSourceTest, LateResultAfterCancellationOrRuntimeEndIsHarmless) {
    CompletionSource<int> afterCancel;
    CompletionSource<int> afterRuntime;
    bool continued = false;
    {
        Runtime runtime;
        {
            // The scope ends while its task is still waiting, which leaves the source without a
            // waiter.
            TaskScope scope(&runtime);
            scope.Start([](CompletionSource<int> s, bool& c) -> Task<> {
                co_await s.GetTask();
                c = true;
            }(afterCancel, continued),
                        "cancelled");
        }
        // This task belongs to no scope, so it is still waiting when the Runtime is destroyed at
        // the end of the block.
        runtime.Start([](CompletionSource<int> s, bool& c) -> Task<> {
            co_await s;
            c = true;
        }(afterRuntime, continued),
                      "orphaned");
        afterCancel.SetResult(1);
        // The step would run a resumption, had the late result posted one.
        runtime.Step(0.01);
    }
    // Destroying the task's frame cleared the waiting flag, so this call stores the value and
    // posts nothing.
    std::thread([afterRuntime] { afterRuntime.SetResult(2); }).join();
    EXPECT_FALSE(continued);
}

}  // namespace
}  // namespace orv::platform
