/*
 * Ties started coroutines to the lifetime of their owner. Start releases a task's frame to Begin,
 * which looks up a live runtime through Bind and hands the frame over with this scope attached.
 * CancelAll passes the recorded tasks back to the runtime, and the destructor detaches whatever is
 * still recorded. The weak `alive_` tells whether `runtime_` may still be used.
 */
#include "platform/runtime/TaskScope.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/runtime/TaskRecord.h"

namespace orv::platform {

TaskScope::TaskScope(Runtime* runtime) : runtime_(runtime) {
    if (runtime_ != nullptr) alive_ = runtime_->state_;
}

TaskScope::~TaskScope() {
    CancelAll();
    // Tasks cancelled while running finish later without us.
    for (detail::TaskRecord* record : records_) record->scope = nullptr;
}

// Looks for the current runtime on each call until one is found, then stays with it: after that
// runtime is gone the result is null, even if a newer one is current.
Runtime* TaskScope::Bind() {
    if (runtime_ == nullptr) {
        runtime_ = Runtime::Current();
        if (runtime_ != nullptr) alive_ = runtime_->state_;
    }
    if (runtime_ == nullptr || alive_.expired()) return nullptr;
    return runtime_;
}

void TaskScope::Begin(std::coroutine_handle<> handle, detail::PromiseBase* promise, std::string name) {
    Runtime* runtime = Bind();
    if (runtime == nullptr) {
        Log::Error("No runtime to start task \"" + name + "\"");
        // Start has already released the frame from its Task, so nothing else would free it.
        handle.destroy();
        return;
    }
    runtime->StartTask(handle, promise, std::move(name), this);
}

void TaskScope::CancelAll() {
    if (records_.empty()) return;
    Runtime* runtime = Bind();
    if (runtime == nullptr) return;
    // Cancelling destroys frames, whose destructors may start or cancel tasks of this scope.
    const std::vector<detail::TaskRecord*> snapshot = records_;
    for (detail::TaskRecord* record : snapshot) {
        // An earlier cancellation may have ended this task too, so the pointer is only compared,
        // not dereferenced, until it is found in the live list.
        if (std::find(records_.begin(), records_.end(), record) != records_.end()) runtime->CancelTask(record);
    }
}

size_t TaskScope::RunningCount() const {
    size_t count = 0;
    // A task cancelled while running stays recorded until it suspends, but no longer counts.
    for (const detail::TaskRecord* record : records_) count += !record->cancelled;
    return count;
}

}  // namespace orv::platform
