#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"

namespace orv::platform {

// Owns the tasks a component starts: destroying the scope (or CancelAll) cancels every one
// still running. A cancelled task's frames are destroyed at once and never resume; one
// that is running at that moment (the scope is destroyed from inside it) is destroyed when
// it next suspends. Main thread only.
class TaskScope {
public:
    // Without a runtime the scope uses the current one.
    explicit TaskScope(Runtime* runtime = nullptr);
    ~TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    template <typename T>
    void Start(Task<T> task, std::string name);
    void CancelAll();
    size_t RunningCount() const;

private:
    friend class Runtime;
    friend struct detail::RuntimeState;

    Runtime* Bind();
    void Begin(std::coroutine_handle<> handle, detail::PromiseBase* promise, std::string name);

    Runtime* runtime_ = nullptr;
    std::weak_ptr<detail::RuntimeState> alive_;
    std::vector<detail::TaskRecord*> records_;
};

template <typename T>
void TaskScope::Start(Task<T> task, std::string name) {
    auto handle = task.Release();
    if (handle) Begin(handle, &handle.promise(), std::move(name));
}

}  // namespace orv::platform
