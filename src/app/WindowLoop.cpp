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

WindowLoop::WindowLoop(platform::sdl::SdlWindow& window, AppCore& core) : window_(window), core_(core) {
    core_.Runtime().Queue()->SetWake([pending = wakePending_, type = platform::sdl::SdlWindow::WakeEvent()] {
        if (pending->exchange(true)) return;
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    });
}

WindowLoop::~WindowLoop() { core_.Runtime().Queue()->SetWake({}); }

void WindowLoop::Sleep(double now, double until) {
    if (until <= now) return;
    const double limit = std::min(until - now, 3600.0);
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(limit * 1000))) != 1) return;
    // An event: handled at once, though never sooner than a frame after the last frame.
    const double earliest = lastFrame_ + kFrameSeconds;
    const double after = Seconds();
    if (after < earliest) SDL_Delay(static_cast<Uint32>(std::ceil((earliest - after) * 1000)));
}

void WindowLoop::RecordKeys() {
    SDL_PumpEvents();
    SDL_Event events[64];
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
    for (int i = 0; i < count; ++i) {
        const SDL_KeyboardEvent& key = events[i].key;
        if (!key.repeat && platform::sdl::SdlKeys::FromKeycode(key.keysym.sym) >= 0) recorder_->Key(SDL_GetKeyName(key.keysym.sym));
    }
}

bool WindowLoop::Run(double seconds) {
    const double end = Seconds() + seconds;
    if (frames_ == 0) began_ = Seconds();
    while (true) {
        const double now = Seconds();
        if (now >= end) return true;
        const double pace = quietFrames_ < kBusyFrames ? kFrameSeconds : kStillSeconds;
        // The frame before a timer's comes a frame ahead of it.
        double next = std::min(lastFrame_ + pace, now + core_.Runtime().SecondsUntilDue() - kFrameSeconds);
        next = std::min(std::max(next, lastFrame_ + kFrameSeconds), end);
        Sleep(now, next);

        wakePending_->store(false);
        if (clockStart_) platform::Clock::SetFixed(*clockStart_ + static_cast<int64_t>(Seconds() - began_));
        if (recorder_) {
            recorder_->Frame(Seconds() - began_);
            RecordKeys();
        }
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
            quietFrames_ = 0;
        } else {
            ++quietFrames_;
        }
    }
}

}  // namespace orv
