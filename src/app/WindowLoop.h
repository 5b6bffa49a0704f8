#pragma once
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "app/AppCore.h"
#include "platform/sdl/SdlWindow.h"

union SDL_Event;

namespace orv {

class ScriptRecorder;

// The window's frame loop. A frame is drawn and presented only when its picture differs
// from the last one shown; between frames the loop sleeps in SDL's event wait. While the
// screen moves, or input came within the last kBusyFrames frames, frames run at the
// display's pace (vsync where the renderer has it, 60 a second at most). On a still screen
// the loop wakes only for an event, a worker's post to the main thread, the runtime's next
// timer or timed wait, and at the latest after kStillSeconds, so the per-frame callbacks that
// watch the clock (countdowns, state polls) still see it move. A frame after a still stretch
// is at most two frames long, so an animation that an event starts takes no visible jump; a
// timer is run by a frame of one frame's length that starts when it falls due.
class WindowLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr double kStillSeconds = 2 * kFrameSeconds;
    static constexpr int kBusyFrames = 30;

    WindowLoop(platform::sdl::SdlWindow& window, AppCore& core);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Runs until the window is closed or `seconds` of real time have passed; false once the
    // window was closed.
    bool Run(double seconds = std::numeric_limits<double>::infinity());

    // The game's Unix clock starts at `unixSeconds` with the loop's first frame and follows
    // the wall clock's seconds.
    void StartClockAt(int64_t unixSeconds) { clockStart_ = unixSeconds; }
    // The player's keys and frame times go to `recorder` (its clicks come from the stage).
    void Record(ScriptRecorder& recorder);

    // Frames run by the runtime, and frames drawn and presented.
    uint64_t Frames() const { return frames_; }
    uint64_t FramesDrawn() const { return drawn_; }

private:
    // Sleeps until `until` (seconds of SDL's performance counter) or an event comes.
    void Sleep(double now, double until);
    // An SDL event watch: hands each key press to the recorder as SDL queues it.
    static int RecordKey(void* loop, SDL_Event* event);

    platform::sdl::SdlWindow& window_;
    AppCore& core_;
    // Set by a post until the loop takes it, so a burst of posts pushes one wake event.
    std::shared_ptr<std::atomic<bool>> wakePending_ = std::make_shared<std::atomic<bool>>(false);
    double lastFrame_ = -std::numeric_limits<double>::infinity();
    int quietFrames_ = 0;
    uint64_t frames_ = 0;
    uint64_t drawn_ = 0;
    std::optional<int64_t> clockStart_;
    ScriptRecorder* recorder_ = nullptr;
    double began_ = 0;
};

}  // namespace orv
