#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/WaitNode.h"

namespace orv::platform {

template <typename T>
class Task;
class TaskScope;

namespace detail {
struct PromiseBase;
struct RuntimeState;
}  // namespace detail

// Which clock a wait or timer follows: frame time multiplied by the time scale, or
// unscaled (real) time.
enum class TimeMode { Scaled, Realtime };

// The frame loop of the main thread.
//
// One frame runs, in this order: work posted to the main thread, due timers, update
// callbacks, tasks resuming (next-frame waits, then scaled and real-time waits that are
// due), end-of-frame callbacks, then tasks waiting for the end of the frame. A callback
// added while its own phase runs first runs in the next frame; timers and waits started
// during a frame end in a later frame at the earliest (an end-of-frame wait started before
// the end-of-frame phase ends in the same frame).
//
// Headless tests drive frames with Advance (a manual clock); the SDL front end calls Tick
// (the measured real time). Everything but Post and Queue is main-thread only.
class Runtime {
public:
    // Keeps an update callback, end-of-frame callback or timer registered while alive.
    // It may outlive the runtime.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();

        void Reset();
        // Still registered (a one-shot timer stops being active once it has fired).
        bool Active() const;

    private:
        friend class Runtime;
        enum class Kind { None, Update, EndOfFrame, Timer };
        Registration(std::weak_ptr<detail::RuntimeState> state, Kind kind, uint64_t id);

        std::weak_ptr<detail::RuntimeState> state_;
        Kind kind_ = Kind::None;
        uint64_t id_ = 0;
    };

    // The first runtime constructed becomes the process's current one until destroyed.
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime, or null when there is none.
    static Runtime* Current();

    // Runs one frame in which `unscaledSeconds` of real time passed (negative, NaN or
    // infinite: none).
    void Step(double unscaledSeconds);
    // Runs the frames that `seconds` of real time hold at `framesPerSecond` (fixed frame
    // time; a shorter last frame takes any remainder), so the clock moves by exactly `seconds`.
    void Advance(double seconds, double framesPerSecond = 60.0);
    // Runs one frame with the real time passed since the previous Tick (or construction).
    void Tick();

    // Scaled seconds of the current frame, and their sum since start-up.
    double DeltaTime() const;
    double Time() const;
    double UnscaledDeltaTime() const;
    double UnscaledTime() const;
    // Frames run so far; inside a frame, that frame's number (the first frame is 1).
    uint64_t FrameCount() const;
    double TimeScale() const;
    // Negative and NaN values are taken as 0 (time stands still); infinity is refused.
    void SetTimeScale(double scale);
    bool IsMainThread() const;

    [[nodiscard]] Registration OnUpdate(std::function<void()> callback);
    [[nodiscard]] Registration OnEndOfFrame(std::function<void()> callback);
    // Calls `callback` once, in the first frame at which `seconds` have passed.
    [[nodiscard]] Registration After(double seconds, std::function<void()> callback,
                                     TimeMode mode = TimeMode::Scaled);
    // Calls `callback` every `interval` seconds (at most once a frame; intervals missed by a
    // long frame are skipped, not caught up).
    [[nodiscard]] Registration Every(double interval, std::function<void()> callback,
                                     TimeMode mode = TimeMode::Scaled);

    // From any thread: runs `work` on the main thread at the start of the next frame.
    void Post(std::function<void()> work);
    // The queue behind Post, for worker threads that may outlive the runtime.
    std::shared_ptr<MainQueue> Queue() const;

    // Starts `task` now (it runs until it first waits); the runtime owns it until it ends.
    // An exception that escapes it is logged with `name`.
    template <typename T>
    void Start(Task<T> task, std::string name);

    // Tasks started and not finished yet.
    size_t RunningTaskCount() const;

    // Real seconds until the next frame has work that cannot wait: 0 while work is posted or
    // a task waits for the next frame or the end of one; else until the first timer or timed
    // wait falls due (scaled ones at the current time scale); infinity when nothing is
    // pending. Per-frame callbacks are not counted: a front end that sleeps between frames
    // chooses how often they run while the screen is still.
    double SecondsUntilDue() const;

private:
    friend class TaskScope;

    void StartTask(std::coroutine_handle<> handle, detail::PromiseBase* promise, std::string name,
                   TaskScope* scope);
    void CancelTask(detail::TaskRecord* record);
    Registration AddTimer(double seconds, bool repeating, std::function<void()> callback, TimeMode mode);

    std::shared_ptr<detail::RuntimeState> state_;
};

}  // namespace orv::platform
