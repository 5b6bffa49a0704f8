/*
 * Drives callbacks, timers and coroutine tasks from one frame step on the main thread. Step
 * advances the clocks, then runs posted work, timers, updates, due waits and end-of-frame work in
 * a fixed order. A started task runs until it awaits; its wait node goes into a list or a
 * time-ordered map, and a later step takes it out and resumes the task. All of this lives in one
 * RuntimeState, which registrations reach through a weak pointer. The queue does its own locking;
 * the rest relies on being used from one thread.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/TaskRecord.h"
#include "platform/runtime/TaskScope.h"

namespace orv::platform {

namespace {

// Slack for comparing sums of frame times with due times.
constexpr double kTimeEpsilon = 1e-9;

std::atomic<Runtime*> g_current{nullptr};

// Keeps one failing callback from stopping the rest of the frame. An exception that escaped would
// also leave inFrame set, and Step would refuse every later frame.
template <typename F>
void RunGuarded(F&& work, const char* what) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Error(std::string(what) + " threw a non-standard exception");
    }
}

}  // namespace

namespace detail {

// An intrusive list of wait nodes around a sentinel.
class WaitList {
public:
    // An empty list is the sentinel linked to itself, so linking and unlinking need no null
    // checks. Copies are deleted because the neighbours would still point at the old sentinel.
    WaitList() { head_.prev = head_.next = &head_; }
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;

    bool Empty() const { return head_.next == &head_; }
    WaitNode* Front() { return head_.next; }
    void PushBack(WaitNode* node) {
        node->prev = head_.prev;
        node->next = &head_;
        head_.prev->next = node;
        head_.prev = node;
    }
    static void Unlink(WaitNode* node) {
        node->prev->next = node->next;
        node->next->prev = node->prev;
        node->prev = node->next = nullptr;
    }
    // Moves every node of `other` to the end of this list.
    void Splice(WaitList& other) {
        if (other.Empty()) return;
        WaitNode* first = other.head_.next;
        WaitNode* last = other.head_.prev;
        first->prev = head_.prev;
        head_.prev->next = first;
        last->next = &head_;
        head_.prev = last;
        other.head_.prev = other.head_.next = &other.head_;
    }

private:
    WaitNode head_{WaitKind::NextFrame, 0};
};

// Kept apart from Runtime so that a Registration can hold a weak pointer and notice that the
// runtime is gone. Timers and records sit behind unique pointers, so their addresses stay valid
// while the maps change.
struct RuntimeState {
    struct Timer {
        double due = 0;
        double interval = 0;
        bool repeating = false;
        TimeMode mode = TimeMode::Scaled;
        uint64_t frame = 0;  // the frame it was registered in
        std::function<void()> callback;
        bool firing = false;
        bool removed = false;
    };

    std::shared_ptr<MainQueue> queue = std::make_shared<MainQueue>();
    CallbackList updates;
    CallbackList endOfFrame;
    std::map<uint64_t, std::unique_ptr<Timer>> timers;
    // Counts up and is not reused, so a stale id finds nothing rather than a newer timer.
    uint64_t nextTimerId = 1;

    // Keyed by due time on the clock concerned; waits due at the same time stay in registration
    // order.
    std::multimap<double, WaitNode*> scaledWaits;
    std::multimap<double, WaitNode*> realtimeWaits;
    WaitList nextFrameWaits;
    WaitList endOfFrameWaits;

    std::map<uint64_t, std::unique_ptr<TaskRecord>> tasks;
    uint64_t nextTaskId = 1;

    double deltaTime = 0;
    double time = 0;
    double unscaledDeltaTime = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    uint64_t frame = 0;
    bool inFrame = false;
    std::thread::id mainThread = std::this_thread::get_id();
    std::chrono::steady_clock::time_point lastTick = std::chrono::steady_clock::now();

    double Clock(TimeMode mode) const { return mode == TimeMode::Scaled ? time : unscaledTime; }

    // Ends a task: unlists it, logs the error it finished with unless it was cancelled, and
    // destroys its coroutine. The record leaves the map first, so a second Finish for the same
    // task during the destruction finds nothing and returns.
    void Finish(TaskRecord* record) {
        auto found = tasks.find(record->id);
        if (found == tasks.end()) return;
        std::unique_ptr<TaskRecord> owned = std::move(found->second);
        tasks.erase(found);
        if (record->scope != nullptr) std::erase(record->scope->records_, record);
        if (!record->cancelled && record->handle.done() && record->promise->error) {
            try {
                std::rethrow_exception(record->promise->error);
            } catch (const std::exception& error) {
                Log::Write(LogLevel::Exception, "Task \"" + record->name + "\" failed: " + error.what(),
                           "in task " + record->name);
            } catch (...) {
                Log::Write(LogLevel::Exception, "Task \"" + record->name + "\" failed with a non-standard exception",
                           "in task " + record->name);
            }
        }
        // The frames' destructors take their waits off our lists; the record outlives them.
        record->handle.destroy();
    }

    // A running coroutine must not be destroyed, so a task that cancels itself is only marked
    // here; Resume finishes it once control comes back.
    void Cancel(TaskRecord* record) {
        record->cancelled = true;
        if (record->running == 0) Finish(record);
    }

    // `handle` may belong to a coroutine nested inside the task, while record->handle is the
    // outermost one. `running` counts nested resumes, and the last to return finishes the task.
    // The record may be gone after this call.
    void Resume(TaskRecord* record, std::coroutine_handle<> handle) {
        ++record->running;
        handle.resume();
        if (--record->running == 0 && (record->cancelled || record->handle.done())) Finish(record);
    }

    void RunPosted() {
        // TakeAll hands over a snapshot: work posted by this work runs in the next frame.
        for (auto& work : queue->TakeAll()) RunGuarded(work, "posted work");
    }

    // Collects the due timers before calling any, because callbacks may add or remove timers. The
    // frame test holds back a timer made during this frame, even one with no delay.
    void RunTimers() {
        std::vector<std::pair<double, uint64_t>> due;
        for (auto& [id, timer] : timers) {
            if (!timer->removed && timer->frame < frame && timer->due <= Clock(timer->mode) + kTimeEpsilon) {
                due.emplace_back(timer->due, id);
            }
        }
        // By due time, then by id, so timers due together fire in the order they were made.
        std::sort(due.begin(), due.end());
        for (const auto& [when, id] : due) {
            auto found = timers.find(id);
            if (found == timers.end() || found->second->removed) continue;
            Timer* timer = found->second.get();
            timer->firing = true;
            RunGuarded(timer->callback, "timer");
            timer->firing = false;
            if (timer->removed || !timer->repeating) {
                timers.erase(id);
                continue;
            }
            // Counting from the due time, not from now, keeps the rhythm: with interval 0.5, a
            // timer due at 0.5 and fired at 0.6 is next due at 1.0. When that has passed too, the
            // missed firings are dropped: fired at 2.0, it is next due at 2.5.
            timer->due += timer->interval;
            const double now = Clock(timer->mode);
            if (timer->due <= now + kTimeEpsilon) timer->due = now + timer->interval;
        }
    }

    void RemoveTimer(uint64_t id) {
        auto found = timers.find(id);
        if (found == timers.end()) return;
        // Erasing now would destroy the function being run; RunTimers erases it afterwards.
        if (found->second->firing) {
            found->second->removed = true;
        } else {
            timers.erase(found);
        }
    }

    // Works on a detached list, so a task that waits again lands in nextFrameWaits and is not
    // resumed twice in one frame. Cancelling a task meanwhile unlinks its node from whichever list
    // holds it.
    void ResumeNextFrameWaits() {
        WaitList current;
        current.Splice(nextFrameWaits);
        WaitList later;
        while (!current.Empty()) {
            WaitNode* node = current.Front();
            WaitList::Unlink(node);
            if (node->frame >= frame) {
                // Registered during this frame: it belongs to the next one.
                later.PushBack(node);
                continue;
            }
            // Must be cleared before resuming: the node is already unlinked, and its destructor,
            // which may run during the resume, would unlink it again.
            node->registered = false;
            Resume(node->root, node->handle);
        }
        // Keep registration order: those held back came before any added meanwhile.
        later.Splice(nextFrameWaits);
        nextFrameWaits.Splice(later);
    }

    void ResumeTimedWaits(std::multimap<double, WaitNode*>& waits, double now) {
        // Reads the first entry afresh each time, since a resumed task can add or erase waits. The
        // loop ends because Register files only waits due later than now in these maps.
        while (!waits.empty() && waits.begin()->first <= now + kTimeEpsilon) {
            WaitNode* node = waits.begin()->second;
            waits.erase(waits.begin());
            node->registered = false;
            Resume(node->root, node->handle);
        }
    }

    // Has no frame test, unlike the next-frame waits: a wait made earlier in this frame resumes at
    // its end. One made while these resume goes to the next frame.
    void ResumeEndOfFrameWaits() {
        WaitList current;
        current.Splice(endOfFrameWaits);
        while (!current.Empty()) {
            WaitNode* node = current.Front();
            WaitList::Unlink(node);
            node->registered = false;
            Resume(node->root, node->handle);
        }
    }

    void Register(WaitNode& node) {
        node.frame = frame;
        WaitKind kind = node.kind;
        if (kind == WaitKind::Scaled || kind == WaitKind::Realtime) {
            const double now = kind == WaitKind::Scaled ? time : unscaledTime;
            const double due = now + node.seconds;
            // The negated test also catches NaN. Zero, negative and tiny waits become next-frame
            // waits, so a timed wait lasts at least until the next frame.
            if (!(due > now + kTimeEpsilon)) kind = WaitKind::NextFrame;
            if (kind != WaitKind::NextFrame) {
                auto& waits = kind == WaitKind::Scaled ? scaledWaits : realtimeWaits;
                node.timed = waits.emplace(due, &node);
            }
        }
        // Stores the kind actually used, because Unregister picks the container by it.
        node.kind = kind;
        if (kind == WaitKind::NextFrame) nextFrameWaits.PushBack(&node);
        if (kind == WaitKind::EndOfFrame) endOfFrameWaits.PushBack(&node);
        node.registered = true;
    }

    void Unregister(WaitNode& node) {
        switch (node.kind) {
            case WaitKind::Scaled: scaledWaits.erase(node.timed); break;
            case WaitKind::Realtime: realtimeWaits.erase(node.timed); break;
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame: WaitList::Unlink(&node); break;
        }
        node.registered = false;
    }
};

// Destroying a suspended coroutine destroys its wait, which leaves the runtime's lists here.
WaitNode::~WaitNode() {
    if (registered) UnregisterWait(*this);
}

bool RegisterWait(WaitNode& node) {
    if (node.root == nullptr) {
        Log::Error("A wait was awaited outside a started task");
        return false;
    }
    node.root->runtime->Register(node);
    return true;
}

void UnregisterWait(WaitNode& node) {
    if (node.registered) node.root->runtime->Unregister(node);
}

void ResumeTask(TaskRecord* root, std::coroutine_handle<> handle) { root->runtime->Resume(root, handle); }

std::shared_ptr<MainQueue> QueueOf(TaskRecord* root) {
    if (root == nullptr) {
        Log::Error("A completion was awaited outside a started task");
        return nullptr;
    }
    return root->runtime->queue;
}

}  // namespace detail

Runtime::Registration::Registration(std::weak_ptr<detail::RuntimeState> state, Kind kind, uint64_t id)
    : state_(std::move(state)), kind_(kind), id_(id) {}

// The source is left with Kind::None, so its destructor removes nothing.
Runtime::Registration::Registration(Registration&& other) noexcept
    : state_(std::move(other.state_)), kind_(std::exchange(other.kind_, Kind::None)), id_(std::exchange(other.id_, 0)) {}

Runtime::Registration& Runtime::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
        kind_ = std::exchange(other.kind_, Kind::None);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Runtime::Registration::~Registration() { Reset(); }

// Removes nothing once the runtime is gone or a one-shot timer has fired, as the lock or the id
// lookup then fails. A second call finds Kind::None.
void Runtime::Registration::Reset() {
    if (auto state = state_.lock()) {
        switch (kind_) {
            case Kind::Update: state->updates.Remove(id_); break;
            case Kind::EndOfFrame: state->endOfFrame.Remove(id_); break;
            case Kind::Timer: state->RemoveTimer(id_); break;
            case Kind::None: break;
        }
    }
    state_.reset();
    kind_ = Kind::None;
    id_ = 0;
}

// A one-shot timer still counts as active inside its own callback and stops being so when that
// returns.
bool Runtime::Registration::Active() const {
    auto state = state_.lock();
    if (!state) return false;
    switch (kind_) {
        case Kind::Update: return state->updates.Contains(id_);
        case Kind::EndOfFrame: return state->endOfFrame.Contains(id_);
        case Kind::Timer: {
            auto found = state->timers.find(id_);
            return found != state->timers.end() && !found->second->removed;
        }
        case Kind::None: break;
    }
    return false;
}

Runtime::Runtime() : state_(std::make_shared<detail::RuntimeState>()) {
    Runtime* expected = nullptr;
    g_current.compare_exchange_strong(expected, this);
}

Runtime::~Runtime() {
    // Closed first, so that work posted while the frames are destroyed, for example by a dropped
    // completion source, is refused.
    state_->queue->Close();
    // Destroying the tasks' frames takes their waits off the lists while those still exist.
    while (!state_->tasks.empty()) {
        detail::TaskRecord* record = state_->tasks.begin()->second.get();
        record->running = 0;
        state_->Cancel(record);
    }
    Runtime* expected = this;
    g_current.compare_exchange_strong(expected, nullptr);
}

Runtime* Runtime::Current() { return g_current.load(); }

void Runtime::Step(double unscaledSeconds) {
    detail::RuntimeState& s = *state_;
    if (s.inFrame) {
        Log::Error("Runtime frame started inside a frame");
        return;
    }
    if (!IsMainThread()) {
        Log::Error("Runtime frame started off the main thread");
        return;
    }
    s.inFrame = true;
    ++s.frame;
    // A negative, NaN or infinite frame time would spoil every clock for good: it counts as 0.
    s.unscaledDeltaTime = std::isfinite(unscaledSeconds) && unscaledSeconds > 0 ? unscaledSeconds : 0;
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;

    // The clocks are set before anything runs, so everything in the frame sees the same times.
    s.RunPosted();
    s.RunTimers();
    s.updates.RunAll();
    s.ResumeNextFrameWaits();
    s.ResumeTimedWaits(s.scaledWaits, s.time);
    s.ResumeTimedWaits(s.realtimeWaits, s.unscaledTime);
    s.endOfFrame.RunAll();
    s.ResumeEndOfFrameWaits();
    s.inFrame = false;
}

// Steps whole frames, then one shorter frame for the rest: 0.25 seconds at 10 frames per second
// gives two of 0.1 and one of 0.05. The slack keeps rounding from costing a frame: 0.29 * 100
// comes out just below 29 and still gives 29.
void Runtime::Advance(double seconds, double framesPerSecond) {
    if (!(framesPerSecond > 0) || !(seconds >= 0)) {
        Log::Error("Runtime::Advance needs a positive frame rate and a non-negative time");
        return;
    }
    const double frameTime = 1.0 / framesPerSecond;
    const auto frames = static_cast<uint64_t>(std::floor(seconds * framesPerSecond + kTimeEpsilon));
    for (uint64_t i = 0; i < frames; ++i) Step(frameTime);
    const double rest = seconds - static_cast<double>(frames) * frameTime;
    if (rest > kTimeEpsilon) Step(rest);
}

void Runtime::Tick() {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - state_->lastTick).count();
    // Stored before Step, so time spent in the frame counts towards the next one.
    state_->lastTick = now;
    Step(elapsed);
}

double Runtime::DeltaTime() const { return state_->deltaTime; }
double Runtime::Time() const { return state_->time; }
double Runtime::UnscaledDeltaTime() const { return state_->unscaledDeltaTime; }
double Runtime::UnscaledTime() const { return state_->unscaledTime; }
uint64_t Runtime::FrameCount() const { return state_->frame; }
double Runtime::TimeScale() const { return state_->timeScale; }
void Runtime::SetTimeScale(double scale) {
    if (std::isinf(scale) && scale > 0) {
        // An infinite scale turns a frame of no time into NaN.
        Log::Error("Runtime::SetTimeScale ignores an infinite time scale");
        return;
    }
    // Negative and NaN scales become 0, which stops scaled time.
    state_->timeScale = scale > 0 ? scale : 0;
}
bool Runtime::IsMainThread() const { return std::this_thread::get_id() == state_->mainThread; }

// The caller must keep the returned Registration: destroying it removes the callback.
Runtime::Registration Runtime::OnUpdate(std::function<void()> callback) {
    return Registration(state_, Registration::Kind::Update, state_->updates.Add(std::move(callback)));
}

Runtime::Registration Runtime::OnEndOfFrame(std::function<void()> callback) {
    return Registration(state_, Registration::Kind::EndOfFrame, state_->endOfFrame.Add(std::move(callback)));
}

Runtime::Registration Runtime::After(double seconds, std::function<void()> callback, TimeMode mode) {
    return AddTimer(seconds, false, std::move(callback), mode);
}

Runtime::Registration Runtime::Every(double interval, std::function<void()> callback, TimeMode mode) {
    return AddTimer(interval, true, std::move(callback), mode);
}

// Negative and NaN times count as 0. A repeating timer first fires after one full interval, and
// one with interval 0 fires once a frame.
Runtime::Registration Runtime::AddTimer(double seconds, bool repeating, std::function<void()> callback,
                                        TimeMode mode) {
    auto timer = std::make_unique<detail::RuntimeState::Timer>();
    const double wait = seconds > 0 ? seconds : 0;
    timer->due = state_->Clock(mode) + wait;
    timer->interval = wait;
    timer->repeating = repeating;
    timer->mode = mode;
    timer->frame = state_->frame;
    timer->callback = std::move(callback);
    const uint64_t id = state_->nextTimerId++;
    state_->timers.emplace(id, std::move(timer));
    return Registration(state_, Registration::Kind::Timer, id);
}

void Runtime::Post(std::function<void()> work) { state_->queue->Post(std::move(work)); }

std::shared_ptr<MainQueue> Runtime::Queue() const { return state_->queue; }

size_t Runtime::RunningTaskCount() const { return state_->tasks.size(); }

// Real seconds until the next step has something due: 0 when work or a task waits for the coming
// frame, infinity when nothing is scheduled. Update callbacks do not count. Scaled time is
// converted: 1 second ahead at scale 0.5 is 2 real seconds.
double Runtime::SecondsUntilDue() const {
    const detail::RuntimeState& s = *state_;
    if (s.queue->HasPending() || !s.nextFrameWaits.Empty() || !s.endOfFrameWaits.Empty()) return 0;
    // Scaled time at a scale of 0 stands still: its timers never fall due.
    auto realSeconds = [&s](TimeMode mode, double due) {
        const double ahead = std::max(0.0, due - s.Clock(mode));
        if (mode == TimeMode::Realtime) return ahead;
        return s.timeScale > 0 ? ahead / s.timeScale : std::numeric_limits<double>::infinity();
    };
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& [id, timer] : s.timers) {
        if (!timer->removed) soonest = std::min(soonest, realSeconds(timer->mode, timer->due));
    }
    if (!s.scaledWaits.empty()) soonest = std::min(soonest, realSeconds(TimeMode::Scaled, s.scaledWaits.begin()->first));
    if (!s.realtimeWaits.empty()) {
        soonest = std::min(soonest, realSeconds(TimeMode::Realtime, s.realtimeWaits.begin()->first));
    }
    return soonest;
}

void Runtime::StartTask(std::coroutine_handle<> handle, detail::PromiseBase* promise, std::string name,
                        TaskScope* scope) {
    if (!IsMainThread()) {
        Log::Error("Task \"" + name + "\" was started off the main thread and dropped");
        handle.destroy();
        return;
    }
    auto record = std::make_unique<detail::TaskRecord>();
    record->runtime = state_.get();
    record->id = state_->nextTaskId++;
    record->name = std::move(name);
    record->handle = handle;
    record->promise = promise;
    record->scope = scope;
    // Awaits inside the task read the root from its promise, so this must be set before the first
    // resume.
    promise->root = record.get();
    detail::TaskRecord* raw = record.get();
    // Listed before the first resume, because a task that never suspends finishes inside it, and
    // Finish must find it here and in its scope. `raw` may be dangling afterwards.
    state_->tasks.emplace(raw->id, std::move(record));
    if (scope != nullptr) scope->records_.push_back(raw);
    state_->Resume(raw, handle);
}

void Runtime::CancelTask(detail::TaskRecord* record) { state_->Cancel(record); }

}  // namespace orv::platform
