/*
 * Runs the window's frames: each pass works out when the next frame is due, sleeps until then or
 * until an event, pumps events and lets the core draw if something changed. Worker posts end the
 * sleep through a pushed SDL event, and key presses reach the recorder through an SDL event watch.
 * Frame pacing, the game clock and the recorded times all use SDL's performance counter.
 */
#include "app/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/ScriptRecorder.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/time/Clock.h"

namespace orv {
namespace {

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowLoop::WindowLoop(platform::sdl::SdlWindow& window, AppCore& core) : window_(window), core_(core), began_(Seconds()) {
    core_.Runtime().Queue()->SetWake([pending = wakePending_, type = platform::sdl::SdlWindow::WakeEvent()] {
        // exchange returns the old value: true means a wake event is already on its way. The flag
        // is shared, so this callback does not depend on the loop's lifetime.
        if (pending->exchange(true)) return;
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    });
}

WindowLoop::~WindowLoop() {
    core_.Runtime().Queue()->SetWake({});
    if (recorder_) SDL_DelEventWatch(&WindowLoop::RecordKey, this);
}

void WindowLoop::Sleep(double now, double until) {
    if (until <= now) return;
    const double limit = std::min(until - now, 3600.0);
    // The null event leaves what arrived in the queue for PumpEvents. Rounding up keeps a wait of
    // 0.4 ms from becoming 0 and spinning.
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(limit * 1000))) != 1) return;
    // An event: handled at once, though never sooner than a frame after the last frame.
    const double earliest = lastFrame_ + kFrameSeconds;
    const double after = Seconds();
    if (after < earliest) SDL_Delay(static_cast<Uint32>(std::ceil((earliest - after) * 1000)));
}

void WindowLoop::Record(ScriptRecorder& recorder) {
    // The watch is added only once; a second one would record each key twice.
    if (!recorder_) SDL_AddEventWatch(&WindowLoop::RecordKey, this);
    recorder_ = &recorder;
}

int WindowLoop::RecordKey(void* loop, SDL_Event* event) {
    auto& self = *static_cast<WindowLoop*>(loop);
    const SDL_KeyboardEvent& key = event->key;
    if (event->type == SDL_KEYDOWN && !key.repeat && platform::sdl::SdlKeys::FromKeycode(key.keysym.sym) >= 0) {
        self.recorder_->Frame(Seconds() - self.began_);
        self.recorder_->Key(SDL_GetKeyName(key.keysym.sym));
    }
    return 0;
}

bool WindowLoop::Run(double seconds) {
    const double end = Seconds() + seconds;
    while (true) {
        const double now = Seconds();
        if (now >= end) return true;
        const double pace = quietFrames_ < kBusyFrames ? kFrameSeconds : kStillSeconds;
        // The frame before a timer's comes a frame ahead of it.
        double next = std::min(lastFrame_ + pace, now + core_.Runtime().SecondsUntilDue() - kFrameSeconds);
        // With the last frame at 10.000 and a timer due at 10.026, the timer asks for 10.009, but
        // the one-frame minimum moves it to 10.017. On the first pass lastFrame_ is minus
        // infinity, so there is no sleep.
        next = std::min(std::max(next, lastFrame_ + kFrameSeconds), end);
        Sleep(now, next);

        // Cleared before the frame's work, so a post that arrives during it pushes a new event and
        // cuts the next sleep short.
        wakePending_->store(false);
        if (clockStart_) platform::Clock::SetFixed(*clockStart_ + static_cast<int64_t>(Seconds() - began_));
        if (recorder_) recorder_->Frame(Seconds() - began_);
        const platform::sdl::SdlWindow::Pumped events = window_.PumpEvents(core_.Stage());
        if (!events.open) return false;
        if (events.exposed) core_.Invalidate();
        lastFrame_ = Seconds();
        ++frames_;
        if (core_.FrameIfChanged(window_.KeepsPixels())) {
            window_.Present();
            ++drawn_;
            quietFrames_ = 0;
        } else if (events.input) {
            // Input keeps the fast pace even when it changed nothing on screen.
            quietFrames_ = 0;
        } else {
            ++quietFrames_;
        }
    }
}

}  // namespace orv
