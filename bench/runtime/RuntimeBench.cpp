// Frame-loop overhead: an empty frame, 1,000 update callbacks, 1,000 tasks waiting on a
// far-away timer, and 1,000 tasks resuming every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/WaitAwaiter.h"

namespace orv::platform {
namespace {

// Simulated time handed to Step; the loops do not sleep between frames.
constexpr double kFrame = 1.0 / 60;
constexpr int kCount = 1000;

void BM_EmptyFrame(benchmark::State& state) {
    Runtime runtime;
    for (auto _ : state) runtime.Step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithUpdateCallbacks(benchmark::State& state) {
    Runtime runtime;
    long calls = 0;
    std::vector<Runtime::Registration> updates;
    // The returned registrations are held in the vector until the timed loop is over.
    for (int i = 0; i < kCount; ++i) updates.push_back(runtime.OnUpdate([&calls] { ++calls; }));
    for (auto _ : state) runtime.Step(kFrame);
    benchmark::DoNotOptimize(calls);
    state.counters["callbacks"] = kCount;
}
BENCHMARK(BM_FrameWithUpdateCallbacks);

// At 1/60 per step this wait needs about 6e10 frames, so it stays pending throughout the
// measurement.
Task<> WaitLong() { co_await Wait(1e9); }

void BM_FrameWithPendingWaits(benchmark::State& state) {
    Runtime runtime;
    for (int i = 0; i < kCount; ++i) runtime.Start(WaitLong(), "pending");
    for (auto _ : state) runtime.Step(kFrame);
    // Read after the loop, so the counter shows how many tasks were still running at the end.
    state.counters["tasks"] = static_cast<double>(runtime.RunningTaskCount());
}
BENCHMARK(BM_FrameWithPendingWaits);

// Loops without end and counts through a reference owned by the benchmark function.
Task<> EveryFrame(long& resumes, bool timed) {
    while (true) {
        if (timed) {
            // Half a frame is shorter than one step, so rounding cannot push the wake-up past the
            // next frame.
            co_await Wait(kFrame / 2);
        } else {
            co_await NextFrame();
        }
        ++resumes;
    }
}

void BM_FrameResumingTasks(benchmark::State& state) {
    Runtime runtime;
    long resumes = 0;
    // Argument 0 measures NextFrame and argument 1 measures Wait.
    const bool timed = state.range(0) != 0;
    for (int i = 0; i < kCount; ++i) runtime.Start(EveryFrame(resumes, timed), "resume");
    for (auto _ : state) runtime.Step(kFrame);
    benchmark::DoNotOptimize(resumes);
    state.SetLabel(timed ? "Wait each frame" : "NextFrame each frame");
}
BENCHMARK(BM_FrameResumingTasks)->Arg(0)->Arg(1);

}  // namespace
}  // namespace orv::platform

BENCHMARK_MAIN();
