#include "app/WindowLoop.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "app/ScriptRecorder.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/time/Clock.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {
namespace {

using platform::ui::AnimatedProperty;
using platform::ui::Curve;

// The real window loop on SDL's dummy video driver (the software renderer on a window
// surface in memory) over a small scene: a box and a label.
class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Ok());
        ASSERT_TRUE(core.Ok());
        core.Build([this](AppServices& services) {
            platform::ui::Canvas& canvas = services.stage.AddCanvas("Canvas");
            box = &canvas.Add<platform::ui::Image>("Box");
            box->Place({0, 0}, {0, 0}, {20, 20}, {100, 100});
            label = &canvas.Add<platform::ui::Text>("Label", "10", 24);
            label->Place({0, 0}, {0, 0}, {20, 200}, {200, 40});
            return std::make_unique<AppScene>();
        });
        // The first frames draw the scene and then stand still.
        loop.Run(0.1);
        ASSERT_GE(loop.FramesDrawn(), 1u);
    }
    // Runs the loop for `seconds`; the frames run and drawn meanwhile.
    std::pair<uint64_t, uint64_t> Run(double seconds) {
        const uint64_t frames = loop.Frames(), drawn = loop.FramesDrawn();
        loop.Run(seconds);
        return {loop.Frames() - frames, loop.FramesDrawn() - drawn};
    }

    platform::sdl::SdlSystem system{true};
    platform::sdl::SdlWindow window{"test", 320, 240};
    AppCore core{window.Renderer(), true};
    WindowLoop loop{window, core};
    platform::ui::Image* box = nullptr;
    platform::ui::Text* label = nullptr;
};

// The window's own clock and recording: the game's Unix time follows the wall clock's seconds
// from the chosen start, and a key that SDL queues is recorded once with the wait before it.
TEST_F(WindowLoopTest, TheClockStartsAtTheChosenTimeAndKeysAreRecordedOnce) {
    constexpr int64_t kStart = 1800000000;
    loop.StartClockAt(kStart);
    std::ostringstream script;
    ScriptRecorder recorder(script, {});
    loop.Record(recorder);
    Run(0.5);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    Run(0.7);
    // More than a second has passed since the loop began; far less than a minute.
    const int64_t now = platform::Clock::NowUnixSeconds();
    platform::Clock::UseSystemTime();
    EXPECT_GE(now, kStart + 1);
    EXPECT_LT(now, kStart + 60);
    const std::string recorded = script.str();
    EXPECT_EQ(recorded.rfind("waitready\nwait 0.", 0), 0u) << recorded;
    EXPECT_EQ(recorded.find("key Space\n"), recorded.rfind("key Space\n")) << recorded;
    EXPECT_NE(recorded.find("key Space\n"), std::string::npos) << recorded;
}

TEST_F(WindowLoopTest, AStillScreenDrawsNothingAndSleepsBetweenItsFewFrames) {
    // Per-frame callbacks that change nothing do not make it draw.
    int calls = 0;
    auto update = core.Runtime().OnUpdate([&] {
        ++calls;
        label->SetText("10");
    });
    const double seconds = 0.6;
    auto [frames, drawn] = Run(seconds);
    EXPECT_EQ(drawn, 0u);
    EXPECT_GE(calls, 1);
    // Busy frames may still end the first stretch; then one frame each still interval at most.
    EXPECT_LE(frames, WindowLoop::kBusyFrames + seconds / WindowLoop::kStillSeconds + 2);
}

TEST_F(WindowLoopTest, AChangeDrawsOneFrameAndACountdownDrawsEachOfItsTicks) {
    auto change = core.Runtime().After(0.05, [&] { box->color = platform::ui::Color::FromBytes(200, 0, 0); },
                                       platform::TimeMode::Realtime);
    EXPECT_EQ(Run(0.3).second, 1u);

    int left = 10, ticks = 0;
    auto countdown = core.Runtime().Every(
        0.12,
        [&] {
            ++ticks;
            label->SetText(std::to_string(--left));
        },
        platform::TimeMode::Realtime);
    auto [frames, drawn] = Run(0.65);
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(drawn, static_cast<uint64_t>(ticks)) << "each tick of the countdown is drawn, and nothing else";
    EXPECT_EQ(label->GetText(), std::to_string(10 - ticks));
}

TEST_F(WindowLoopTest, ARunningAnimationDrawsEveryFrame) {
    platform::ui::AnimationClip slide;
    slide.name = "Slide";
    slide.loop = true;
    slide.Animate(AnimatedProperty::PositionX, Curve{{0, 0}, {0.5f, 200}, {1, 0}});
    box->GetAnimator().AddClip(std::move(slide));
    box->GetAnimator().Play("Slide");
    auto [frames, drawn] = Run(0.4);
    EXPECT_GE(frames, 3u);
    EXPECT_GE(drawn + 1, frames) << "a moving picture is drawn frame by frame";
    box->GetAnimator().Stop();
    Run(0.1);
    EXPECT_EQ(Run(0.3).second, 0u) << "a stopped animation draws nothing more";
}

TEST_F(WindowLoopTest, FramesDrawnInPlaceShowWhatAWholeFrameShows) {
    ASSERT_TRUE(window.KeepsPixels());
    // A box sliding over a backdrop and a label counting: each frame redraws only their areas.
    platform::ui::Image& back = core.Stage().FindCanvas("Canvas")->Add<platform::ui::Image>("Back");
    back.Place({0, 0}, {0, 0}, {0, 0}, {320, 150});
    back.color = platform::ui::Color::FromBytes(30, 60, 90);
    box->SetAsLastSibling();
    box->color = platform::ui::Color::FromBytes(220, 180, 20, 160);
    platform::ui::AnimationClip slide;
    slide.name = "Slide";
    slide.Animate(AnimatedProperty::PositionX, Curve{{0, 0}, {0.3f, 170}});
    slide.Animate(AnimatedProperty::PositionY, Curve{{0, 0}, {0.3f, 25}});
    box->GetAnimator().AddClip(std::move(slide));
    box->GetAnimator().Play("Slide");
    int count = 0;
    auto counter = core.Runtime().Every(0.05, [&] { label->SetText(std::to_string(++count)); },
                                        platform::TimeMode::Realtime);
    EXPECT_GT(Run(0.45).second, 2u);
    counter.Reset();
    Run(0.1);

    const platform::ui::Bitmap inPlace = core.Renderer().ReadPixels();
    core.Redraw();
    const platform::ui::Bitmap whole = core.Renderer().ReadPixels();
    ASSERT_EQ(inPlace.Width(), whole.Width());
    ASSERT_EQ(inPlace.Height(), whole.Height());
    int differing = 0;
    for (int y = 0; y < whole.Height(); ++y) {
        for (int x = 0; x < whole.Width(); ++x) differing += inPlace.Pixel(x, y) == whole.Pixel(x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0) << "pixels left behind by frames drawn in place";
}

TEST_F(WindowLoopTest, AWorkersPostWakesTheLoopOnceAndItsCompletionIsDrawn) {
    // A burst of posts pushes one wake event while the loop has not taken the first.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::atomic<int> done = 0;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) core.Runtime().Post([&] { label->SetText("done " + std::to_string(++done)); });
    });
    worker.join();
    SDL_PumpEvents();
    SDL_Event events[8];
    const int wakes = SDL_PeepEvents(events, 8, SDL_PEEKEVENT, platform::sdl::SdlWindow::WakeEvent(),
                                     platform::sdl::SdlWindow::WakeEvent());
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(core.Runtime().SecondsUntilDue(), 0);
    EXPECT_EQ(Run(0.2).second, 1u);
    EXPECT_EQ(label->GetText(), "done 3");
}

}  // namespace
}  // namespace orv
