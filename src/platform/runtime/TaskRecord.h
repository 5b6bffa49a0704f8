#pragma once
#include <coroutine>
#include <cstdint>
#include <string>

namespace orv::platform {

class TaskScope;

namespace detail {

struct PromiseBase;
struct RuntimeState;

// A started task: the outermost coroutine frame of a chain of awaited tasks, owned by the
// runtime until the chain completes or is cancelled.
struct TaskRecord {
    RuntimeState* runtime = nullptr;
    uint64_t id = 0;
    std::string name;
    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;
    TaskScope* scope = nullptr;
    // Nesting depth of resumptions in progress; the frame is only destroyed at depth 0.
    int running = 0;
    bool cancelled = false;
};

}  // namespace detail
}  // namespace orv::platform
