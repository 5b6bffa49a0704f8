/*
 * Checks the frame loop's promises about clocks, phase order, timers, cross-thread posts,
 * lifetimes and sleep hints. Each test builds its own Runtime on the stack, and those that need
 * frames run them by hand with Step, Advance or Tick, so apart from the Tick test no result
 * depends on how fast the machine is. Callbacks write into local variables captured by reference,
 * and the test reads these between frames to see what ran, in which order and in which frame.
 * Registrations are held in locals because letting go of one removes its callback.
 */
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Task.h"
#include "platform/runtime/WaitAwaiter.h"
#include "testing/LogCapture.h"

namespace orv::platform {
namespace {

TEST(RuntimeTest, AdvanceRunsFixedFramesAndScalesTime) {
    Runtime runtime;
    runtime.Advance(1.0, 60);
    EXPECT_EQ(runtime.FrameCount(), 60u);
    EXPECT_NEAR(runtime.Time(), 1.0, 1e-9);
    EXPECT_NEAR(runtime.DeltaTime(), 1.0 / 60, 1e-12);

    runtime.SetTimeScale(0.5);
    // Ten frames of 0.1 real seconds count half each: the scaled clock goes from 1.0 to 1.5 while
    // the unscaled one goes from 1.0 to 2.0.
    runtime.Advance(1.0, 10);
    EXPECT_EQ(runtime.FrameCount(), 70u);
    EXPECT_NEAR(runtime.Time(), 1.5, 1e-9);
    EXPECT_NEAR(runtime.UnscaledTime(), 2.0, 1e-9);
    EXPECT_NEAR(runtime.DeltaTime(), 0.05, 1e-12);
    EXPECT_NEAR(runtime.UnscaledDeltaTime(), 0.1, 1e-12);

    // A remainder shorter than a frame becomes one short frame.
    runtime.Advance(0.25, 10);
    // 0.25 s at 10 frames per second is two full frames and one of 0.05 s, so the count goes from
    // 70 to 73.
    EXPECT_EQ(runtime.FrameCount(), 73u);
    EXPECT_NEAR(runtime.UnscaledTime(), 2.25, 1e-9);

    runtime.SetTimeScale(-3);
    EXPECT_EQ(runtime.TimeScale(), 0);
    runtime.SetTimeScale(std::nan(""));
    EXPECT_EQ(runtime.TimeScale(), 0);
    runtime.SetTimeScale(2);
    {
        orv::testing::LogCapture capture;
        runtime.SetTimeScale(std::numeric_limits<double>::infinity());
        EXPECT_TRUE(capture.Contains("infinite time scale"));
    }
    // The refused infinity leaves the earlier scale in place instead of clamping it, unlike
    // negative and NaN values, which become 0.
    EXPECT_EQ(runtime.TimeScale(), 2);

    // Frame times that would spoil the clocks count as no time.
    const double before = runtime.UnscaledTime();
    for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) runtime.Step(bad);
    runtime.Step(0);
    // Exact equality is meant here: a rejected frame time adds nothing at all, so there is no
    // rounding to tolerate.
    EXPECT_EQ(runtime.UnscaledTime(), before);
    EXPECT_TRUE(std::isfinite(runtime.Time()));
}

TEST(RuntimeTest, UpdateCallbacksRunInOrderAndSurviveChangesDuringTheFrame) {
    Runtime runtime;
    std::vector<std::string> calls;
    // Declared before the lambdas because the callbacks reset and assign these handles by
    // reference while a frame is running.
    Runtime::Registration a, b, c, added;
    a = runtime.OnUpdate([&] {
        calls.push_back("a");
        b.Reset();  // removed before it ran: skipped this frame
        // The Active check keeps this to one registration; without it the second frame would
        // replace the handle and drop the callback registered in the first.
        if (!added.Active()) added = runtime.OnUpdate([&] { calls.push_back("added"); });
    });
    b = runtime.OnUpdate([&] { calls.push_back("b"); });
    c = runtime.OnUpdate([&] {
        calls.push_back("c");
        c.Reset();  // removes itself while running
    });

    runtime.Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    runtime.Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "added"}));

    a.Reset();
    calls.clear();
    runtime.Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(RuntimeTest, EndOfFrameCallbacksRunAfterUpdates) {
    Runtime runtime;
    std::vector<std::string> calls;
    // Registered ahead of the update callback, so the expected order can only come from the phases
    // and not from the order of registration.
    auto end = runtime.OnEndOfFrame([&] { calls.push_back("end"); });
    auto update = runtime.OnUpdate([&] { calls.push_back("update"); });
    runtime.Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "end"}));
}

TEST(RuntimeTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    testing::LogCapture log;
    Runtime runtime;
    int after = 0;
    auto bad = runtime.OnUpdate([] { throw std::runtime_error("update broke"); });
    auto good = runtime.OnUpdate([&] { ++after; });
    runtime.Step(0.1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains("update broke"));
}

TEST(RuntimeTest, TimersFireOnceOrRepeatInScaledOrRealTime) {
    Runtime runtime;
    std::vector<double> scaledOnce, scaledEvery, realEvery;
    // Both scaled timers record unscaled time, which shows the conversion: at scale 0.5, one
    // scaled second is reached at 2.0 real seconds.
    auto once = runtime.After(1.0, [&] { scaledOnce.push_back(runtime.UnscaledTime()); });
    auto every = runtime.Every(0.5, [&] { scaledEvery.push_back(runtime.UnscaledTime()); });
    auto real = runtime.Every(1.0, [&] { realEvery.push_back(runtime.UnscaledTime()); }, TimeMode::Realtime);
    runtime.SetTimeScale(0.5);
    runtime.Advance(3.0, 10);

    ASSERT_EQ(scaledOnce.size(), 1u);
    EXPECT_NEAR(scaledOnce[0], 2.0, 1e-9);
    EXPECT_FALSE(once.Active());
    // Three real seconds are 1.5 scaled ones, so the 0.5 s timer fires at real times 1, 2 and 3.
    // The last firing falls on the final frame, so a timer running one frame late would give only
    // two.
    ASSERT_EQ(scaledEvery.size(), 3u);
    EXPECT_NEAR(scaledEvery[2], 3.0, 1e-9);
    EXPECT_EQ(realEvery.size(), 3u);
    EXPECT_TRUE(every.Active());

    every.Reset();
    runtime.Advance(1.0, 10);
    EXPECT_EQ(scaledEvery.size(), 3u);
}

TEST(RuntimeTest, LongFrameFiresRepeatingTimerOnceAndSkipsMissedIntervals) {
    Runtime runtime;
    int fired = 0;
    auto every = runtime.Every(1.0, [&] { ++fired; });
    runtime.Step(10.0);
    EXPECT_EQ(fired, 1);
    // The clock now stands at 10.9. The nine intervals missed by the long frame were dropped and
    // the next firing is due at 11.0, which the following 0.1 s reaches.
    runtime.Advance(0.9, 10);
    EXPECT_EQ(fired, 1);
    runtime.Advance(0.1, 10);
    EXPECT_EQ(fired, 2);
}

TEST(RuntimeTest, ZeroDelayTimerRegisteredDuringAFrameWaitsForTheNextFrame) {
    Runtime runtime;
    std::vector<uint64_t> frames;
    // Lives outside the callback so that the inner timer stays registered after the outer callback
    // returns.
    Runtime::Registration inner;
    auto outer = runtime.After(0, [&] {
        frames.push_back(runtime.FrameCount());
        inner = runtime.After(0, [&] { frames.push_back(runtime.FrameCount()); });
    });
    // Runs three frames although two would do; the third shows that neither one-shot timer fires
    // again.
    runtime.Advance(0.3, 10);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

TEST(RuntimeTest, PostFromOtherThreadsRunsOnTheMainThreadInTheNextFrame) {
    Runtime runtime;
    std::atomic<int> ran{0};
    std::vector<std::thread::id> threads;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            for (int j = 0; j < 100; ++j) runtime.Post([&] {
                ++ran;
                // The vector needs no lock: the posted work runs only inside Step, on the one
                // thread that calls it, after the workers have been joined.
                threads.push_back(std::this_thread::get_id());
            });
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(ran, 0);
    runtime.Step(0.1);
    EXPECT_EQ(ran, 400);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());

    // Work posted during a frame waits for the next one.
    bool inner = false;
    runtime.Post([&] { runtime.Post([&] { inner = true; }); });
    runtime.Step(0.1);
    EXPECT_FALSE(inner);
    runtime.Step(0.1);
    EXPECT_TRUE(inner);
}

TEST(RuntimeTest, HandlesAndQueueOutliveTheRuntime) {
    Runtime::Registration update;
    std::shared_ptr<MainQueue> queue;
    {
        Runtime runtime;
        update = runtime.OnUpdate([] {});
        queue = runtime.Queue();
        EXPECT_TRUE(update.Active());
    }
    EXPECT_FALSE(update.Active());
    // A queue whose runtime is gone refuses work and reports it by returning false, which is how a
    // late worker can tell.
    EXPECT_FALSE(queue->Post([] {}));
    update.Reset();
}

TEST(RuntimeTest, FirstRuntimeIsCurrentUntilDestroyed) {
    // Another runtime may already be current in this process. The new one must then not take its
    // place, and the final check holds in both cases.
    Runtime* before = Runtime::Current();
    {
        Runtime runtime;
        if (before == nullptr) {
            EXPECT_EQ(Runtime::Current(), &runtime);
        }
    }
    EXPECT_EQ(Runtime::Current(), before);
}

TEST(RuntimeTest, SecondsUntilDueFollowsTimersWaitsAndPostedWork) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    Runtime runtime;
    // Per-frame callbacks alone do not make a frame due.
    Runtime::Registration update = runtime.OnUpdate([] {});
    EXPECT_EQ(runtime.SecondsUntilDue(), kNever);

    Runtime::Registration poll = runtime.Every(15, [] {});
    Runtime::Registration tick = runtime.After(2, [] {}, TimeMode::Realtime);
    runtime.Advance(1);
    // After one second the real-time timer has 1 s left and the repeating one 14 s; the nearest
    // wins.
    EXPECT_NEAR(runtime.SecondsUntilDue(), 1, 1e-9);
    // Scaled timers follow the time scale; at 0 they never fall due.
    tick.Reset();
    runtime.SetTimeScale(2);
    // The 14 scaled seconds left pass twice as fast at scale 2, hence 7 real seconds.
    EXPECT_NEAR(runtime.SecondsUntilDue(), 7, 1e-9);
    runtime.SetTimeScale(0);
    EXPECT_EQ(runtime.SecondsUntilDue(), kNever);
    runtime.SetTimeScale(1);
    poll.Reset();

    // A task waiting for the next frame needs every frame; a timed wait only its time.
    int stage = 0;
    runtime.Start(
        [](int& s) -> Task<> {
            co_await NextFrame();
            s = 1;
            co_await WaitRealtime(0.5);
            s = 2;
        }(stage),
        "waits");
    // Start has already run the task up to its first wait, so it is pending before any frame has
    // run.
    EXPECT_EQ(runtime.SecondsUntilDue(), 0);
    runtime.Step(0.1);
    EXPECT_EQ(stage, 1);
    // The full 0.5 s remains because the wait began inside the frame just run and counts from that
    // frame's time.
    EXPECT_NEAR(runtime.SecondsUntilDue(), 0.5, 1e-9);
    runtime.Advance(0.5);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(runtime.SecondsUntilDue(), kNever);

    // Posted work is due at once, and its post wakes whoever sleeps on the queue.
    std::atomic<int> wakes = 0;
    runtime.Queue()->SetWake([&] { ++wakes; });
    std::thread worker([&] { runtime.Post([] {}); });
    worker.join();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(runtime.SecondsUntilDue(), 0);
    runtime.Step(0.1);
    EXPECT_EQ(runtime.SecondsUntilDue(), kNever);
    // Clears the hook, which refers to a local that is destroyed before the runtime; the post that
    // follows shows it is no longer called.
    runtime.Queue()->SetWake({});
    runtime.Post([] {});
    EXPECT_EQ(wakes, 1);
}

TEST(RuntimeTest, TickMeasuresRealTime) {
    Runtime runtime;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    runtime.Tick();
    // The bound sits a little under the 5 ms sleep to allow for clock differences, and there is no
    // upper bound because a busy machine may sleep longer.
    EXPECT_GE(runtime.UnscaledDeltaTime(), 0.004);
    EXPECT_EQ(runtime.FrameCount(), 1u);
}

}  // namespace
}  // namespace orv::platform
