/*
 * Drives a Runtime by hand and checks in which frame and order coroutine tasks run, and where
 * their failures go. Start carries a task to its first wait before it returns; Step and Advance
 * then run the frames that resume it. Task lambdas handed to Start take their data as parameters,
 * which live in the coroutine frame, while captures would live in a temporary lambda that is gone
 * by the first resume. Tests learn the outcome through references to their own locals.
 */
#include "platform/runtime/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/WaitAwaiter.h"
#include "testing/LogCapture.h"

namespace orv::platform {
namespace {

using Trace = std::vector<std::string>;

Task<int> Twice(int value, Trace& trace) {
    trace.push_back("child starts");
    co_await NextFrame();
    trace.push_back("child resumes");
    co_return value * 2;
}

Task<> Parent(Trace& trace, int& result) {
    trace.push_back("parent starts");
    // Parent has no wait of its own: it stays suspended while Twice waits for a frame and goes on
    // in the same frame in which Twice returns 21 * 2 = 42. Both count as one running task.
    result = co_await Twice(21, trace);
    trace.push_back("parent ends");
}

TEST(TaskTest, StartRunsUntilTheFirstWaitAndAwaitingPassesResults) {
    Runtime runtime;
    Trace trace;
    int result = 0;
    runtime.Start(Parent(trace, result), "parent");
    EXPECT_EQ(trace, (Trace{"parent starts", "child starts"}));
    EXPECT_EQ(runtime.RunningTaskCount(), 1u);
    runtime.Step(0.1);
    EXPECT_EQ(trace, (Trace{"parent starts", "child starts", "child resumes", "parent ends"}));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(runtime.RunningTaskCount(), 0u);
}

Task<int> Immediately(int value) {
    // A throw in a coroutine body does not leave the call; the task keeps it and co_await rethrows
    // it to the awaiting code.
    if (value < 0) throw std::invalid_argument("negative");
    co_return value;
}

TEST(TaskTest, ManyTasksFinishingAtOnceDoNotDeepenTheStack) {
    Runtime runtime;
    long sum = 0;
    std::string error;
    runtime.Start(
        [](long& total, std::string& failure) -> Task<> {
            // Every child finishes without suspending, so resuming by nested calls would add stack
            // in each of the 300000 rounds. Three rounds add 0 + 1 + 2 = 3, which makes the sum
            // 100000 * 3 = 300000.
            for (int i = 0; i < 300000; ++i) total += co_await Immediately(i % 3);
            try {
                co_await Immediately(-1);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        }(sum, error),
        "loop");
    EXPECT_EQ(sum, 300000);
    EXPECT_EQ(error, "negative");
    EXPECT_EQ(runtime.RunningTaskCount(), 0u);
}

TEST(TaskTest, FramePhasesResumeInOrder) {
    Runtime runtime;
    Trace trace;
    auto update = runtime.OnUpdate([&] { trace.push_back("update " + std::to_string(runtime.FrameCount())); });
    auto end = runtime.OnEndOfFrame([&] { trace.push_back("end callback " + std::to_string(runtime.FrameCount())); });
    runtime.Start(
        [](Runtime& rt, Trace& t) -> Task<> {
            // Awaited in frame 0, before any frame has run, so it ends with frame 1. The
            // EndOfFrame awaited after NextFrame still ends in frame 2, while the last one,
            // awaited during the end phase itself, moves on to frame 3.
            co_await EndOfFrame();
            t.push_back("end of frame " + std::to_string(rt.FrameCount()));
            co_await NextFrame();
            t.push_back("next frame " + std::to_string(rt.FrameCount()));
            co_await EndOfFrame();
            t.push_back("end of frame " + std::to_string(rt.FrameCount()));
            co_await EndOfFrame();
            t.push_back("end of frame " + std::to_string(rt.FrameCount()));
        }(runtime, trace),
        "phases");
    runtime.Advance(0.3, 10);
    EXPECT_EQ(trace, (Trace{"update 1", "end callback 1", "end of frame 1", "update 2", "next frame 2",
                            "end callback 2", "end of frame 2", "update 3", "end callback 3", "end of frame 3"}));
}

// Takes a function that makes the wait, because a WaitAwaiter cannot be copied or moved and has to
// be built inside this coroutine's frame.
Task<> RecordWhenDone(Runtime& runtime, std::function<WaitAwaiter()> wait, double& doneAt) {
    co_await wait();
    doneAt = runtime.UnscaledTime();
}

TEST(TaskTest, WaitsFollowTheirClock) {
    struct Case {
        const char* name;
        std::function<WaitAwaiter()> wait;
        double timeScale;
        double expectedRealSeconds;
    };
    // Scaled waits take seconds divided by time scale, as in 3 / 2.0 = 1.5; realtime waits ignore
    // the scale. The expected times are whole numbers of frames at 60 a second, so no rounding up
    // to a later frame enters.
    const std::vector<Case> cases = {
        {"scaled, normal speed", [] { return Wait(1); }, 1.0, 1.0},
        {"scaled, half speed", [] { return Wait(1); }, 0.5, 2.0},
        {"scaled, double speed", [] { return Wait(3); }, 2.0, 1.5},
        {"realtime, half speed", [] { return WaitRealtime(1); }, 0.5, 1.0},
        {"zero wait is one frame", [] { return Wait(0); }, 1.0, 1.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        runtime.SetTimeScale(c.timeScale);
        double doneAt = -1;
        runtime.Start(RecordWhenDone(runtime, c.wait, doneAt), c.name);
        runtime.Advance(5, 60);
        EXPECT_NEAR(doneAt, c.expectedRealSeconds, 1e-9);
    }
}

Task<> RecordFrameAfter(Runtime& runtime, std::function<WaitAwaiter()> wait, std::vector<uint64_t>& frames) {
    co_await wait();
    frames.push_back(runtime.FrameCount());
}

// Whatever the phase that starts them, a zero timer and a next-frame or zero wait end in
// the following frame: never in the same one, never a frame later.
TEST(TaskTest, TimersAndWaitsStartedDuringAFrameEndInTheNextFrame) {
    using Start = std::function<void(Runtime&, std::vector<uint64_t>&, Runtime::Registration&)>;
    const std::pair<const char*, Start> kinds[] = {
        {"After(0)",
         [](Runtime& rt, std::vector<uint64_t>& f, Runtime::Registration& timer) {
             timer = rt.After(0, [&rt, &f] { f.push_back(rt.FrameCount()); });
         }},
        {"NextFrame", [](Runtime& rt, std::vector<uint64_t>& f, Runtime::Registration&) {
             rt.Start(RecordFrameAfter(rt, NextFrame, f), "next frame");
         }},
        {"Wait(0)", [](Runtime& rt, std::vector<uint64_t>& f, Runtime::Registration&) {
             rt.Start(RecordFrameAfter(rt, [] { return Wait(0); }, f), "zero wait");
         }},
    };
    for (const auto& [name, start] : kinds) {
        for (const char* phase : {"update", "end of frame", "timer"}) {
            SCOPED_TRACE(std::string(name) + " from " + phase);
            Runtime runtime;
            std::vector<uint64_t> frames;
            Runtime::Registration started, hook;
            // Acts only in frame 3, so every combination is measured from the same frame. At 10
            // frames a second the 0.1 s timer comes due in each frame.
            const auto at3 = [&] {
                if (runtime.FrameCount() == 3) start(runtime, frames, started);
            };
            if (std::string(phase) == "update") hook = runtime.OnUpdate(at3);
            if (std::string(phase) == "end of frame") hook = runtime.OnEndOfFrame(at3);
            if (std::string(phase) == "timer") hook = runtime.Every(0.1, at3);
            runtime.Advance(1.0, 10);
            // A single 4 shows that it ended once, in the frame after the start; ten frames run,
            // so a late end would show too.
            EXPECT_EQ(frames, (std::vector<uint64_t>{4}));
        }
    }
}

TEST(TaskTest, WaitDoesNotEndWhileTimeStandsStill) {
    Runtime runtime;
    runtime.SetTimeScale(0);
    double doneAt = -1;
    // Two unscaled seconds pass with scaled time frozen, so the wait still needs its whole 0.5 s
    // afterwards: 2 + 0.5 = 2.5.
    runtime.Start(RecordWhenDone(runtime, [] { return Wait(0.5); }, doneAt), "frozen");
    runtime.Advance(2, 30);
    EXPECT_EQ(doneAt, -1);
    runtime.SetTimeScale(1);
    runtime.Advance(1, 30);
    EXPECT_NEAR(doneAt, 2.5, 1e-9);
}

TEST(TaskTest, WaitUntilChecksOnceAFrame) {
    Runtime runtime;
    bool online = true;
    int checks = 0;
    std::vector<uint64_t> frames;
    runtime.Start(
        [](Runtime& rt, bool& on, int& n, std::vector<uint64_t>& f) -> Task<> {
            co_await WaitUntil([&] { return on; });  // already true: goes on at once
            f.push_back(rt.FrameCount());
            on = false;
            // Checked false once here and in frames 1 to 3; online turns true between frames, so
            // frame 4 makes the fifth check and ends the wait.
            co_await WaitUntil([&] {
                ++n;
                return on;
            });
            f.push_back(rt.FrameCount());
        }(runtime, online, checks, frames),
        "until");
    EXPECT_EQ(frames, std::vector<uint64_t>{0});
    runtime.Advance(0.3, 10);
    online = true;
    runtime.Step(0.1);
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 4}));
    EXPECT_EQ(checks, 5);  // once when starting, then once in each of the four frames
}

TEST(TaskTest, EqualWaitsResumeInStartOrder) {
    Runtime runtime;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        runtime.Start(
            [](std::vector<int>& o, int n) -> Task<> {
                // All five deadlines are equal, so only the order of registration can decide; the
                // runtime's timed list is a std::multimap, which keeps equal keys in insertion
                // order.
                co_await Wait(0.5);
                o.push_back(n);
            }(order, i),
            "equal");
    }
    runtime.Advance(1, 10);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

Task<int> Fails() {
    co_await NextFrame();
    throw std::runtime_error("lost the connection");
}

TEST(TaskTest, ExceptionPropagatesToTheAwaiterOrIsLoggedWithTheTaskName) {
    testing::LogCapture log;
    Runtime runtime;
    std::string caught;
    runtime.Start(
        [](std::string& out) -> Task<> {
            try {
                co_await Fails();
            } catch (const std::exception& e) {
                out = e.what();
            }
        }(caught),
        "catcher");
    // Nobody awaits this one, so its failure goes to the log under the task name. The count of 1
    // below shows that the caught failure was not logged.
    runtime.Start(Fails(), "SignIn");
    int laterFrames = 0;
    auto update = runtime.OnUpdate([&] { ++laterFrames; });
    runtime.Advance(0.5, 10);

    EXPECT_EQ(caught, "lost the connection");
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log.Contains("SignIn"));
    EXPECT_TRUE(log.Contains("lost the connection"));
    EXPECT_EQ(laterFrames, 5);
    EXPECT_EQ(runtime.RunningTaskCount(), 0u);
}

TEST(TaskTest, ExceptionBeforeTheFirstWaitIsLoggedToo) {
    testing::LogCapture log;
    Runtime runtime;
    // The co_return after the throw makes the lambda a coroutine. Without it the lambda would be a
    // plain function and the exception would escape before Start is called.
    runtime.Start([]() -> Task<> { throw std::logic_error("bad start"); co_return; }(), "Eager");
    EXPECT_TRUE(log.Contains("Eager"));
    EXPECT_TRUE(log.Contains("bad start"));
}

TEST(TaskTest, DestroyingTheRuntimeDestroysPendingTasks) {
    struct Probe {
        int* destroyed;
        ~Probe() { ++*destroyed; }
    };
    int destroyed = 0;
    bool continued = false;
    {
        Runtime runtime;
        // The unary plus turns each lambda into a plain function pointer; the braced list needs
        // one common type.
        for (auto wait : {+[] { return Wait(10); }, +[] { return WaitRealtime(10); }, +[] { return NextFrame(); },
                          +[] { return EndOfFrame(); }}) {
            runtime.Start(
                [](int* d, bool* c, WaitAwaiter (*w)()) -> Task<> {
                    Probe probe{d};
                    // The wait sits in a nested child, so destroying the task has to free both
                    // frames and, through ~WaitNode, take the wait off the runtime's lists. Probe
                    // counts the outer frames that went.
                    co_await [&]() -> Task<> { co_await w(); }();
                    *c = true;
                }(&destroyed, &continued, wait),
                "pending");
        }
    }
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(continued);
}

TEST(TaskTest, FreeStartUsesTheCurrentRuntime) {
    testing::LogCapture log;
    if (Runtime::Current() != nullptr) GTEST_SKIP() << "another runtime is current";
    Start([]() -> Task<> { co_return; }(), "orphan");
    EXPECT_TRUE(log.Contains("No runtime to start task \"orphan\""));
    Runtime runtime;
    bool ran = false;
    Start([](bool& r) -> Task<> {
        r = true;
        co_return;
    }(ran),
          "current");
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace orv::platform
