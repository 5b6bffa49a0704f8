#pragma once
#include <coroutine>
#include <functional>

#include "platform/runtime/Task.h"
#include "platform/runtime/WaitNode.h"

namespace orv::platform {

// Suspends a task until the runtime reaches a point in time or in the frame. Created by
// Wait, WaitRealtime, NextFrame and EndOfFrame; awaited once, inside a task.
class WaitAwaiter {
public:
    WaitAwaiter(detail::WaitKind kind, double seconds) : node_(kind, seconds) {}

    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        node_.root = handle.promise().root;
        node_.handle = handle;
        return detail::RegisterWait(node_);
    }
    void await_resume() const noexcept {}

private:
    detail::WaitNode node_;
};

// Resumes in the first frame at which `seconds` of scaled time have passed; a wait of 0 or
// less resumes in the next frame. With the time scale at 0 a positive wait never ends.
inline WaitAwaiter Wait(double seconds) { return WaitAwaiter(detail::WaitKind::Scaled, seconds); }
// The same in unscaled time.
inline WaitAwaiter WaitRealtime(double seconds) { return WaitAwaiter(detail::WaitKind::Realtime, seconds); }
// Resumes in the next frame.
inline WaitAwaiter NextFrame() { return WaitAwaiter(detail::WaitKind::NextFrame, 0); }
// Resumes at the end of the current frame (of the next one when awaited between frames or
// during the end-of-frame phase).
inline WaitAwaiter EndOfFrame() { return WaitAwaiter(detail::WaitKind::EndOfFrame, 0); }

// Finishes as soon as `condition` holds: at once, or in the first later frame in which it
// does (checked once a frame, after the update callbacks).
inline Task<> WaitUntil(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

}  // namespace orv::platform
