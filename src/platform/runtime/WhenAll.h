#pragma once
#include <coroutine>
#include <vector>

#include "platform/runtime/Task.h"

namespace orv::platform {

namespace detail {

// Starts every task at once and resumes the awaiting task when the last one finished.
template <typename T>
struct WhenAllAwaiter {
    std::vector<Task<T>>& tasks;
    JoinCounter join;

    bool await_ready() const noexcept { return false; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> parent) {
        // The extra count keeps a task that finishes during this loop from resuming the
        // parent before it has suspended.
        join.remaining = 1;
        join.parent = parent;
        for (Task<T>& task : tasks) {
            auto handle = task.Get();
            if (!handle) continue;
            ++join.remaining;
            handle.promise().join = &join;
            handle.promise().root = parent.promise().root;
            handle.resume();
        }
        return --join.remaining != 0;
    }
    void await_resume() const noexcept {}
};

template <typename T>
Task<void> Discard(Task<T> task) {
    co_await std::move(task);
}

}  // namespace detail

// Runs all tasks side by side and finishes when every one has; their results in order.
// When some fail, it still waits for the others, then throws the failure of the first
// failed task in the list.
template <typename T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    co_await detail::WhenAllAwaiter<T>{tasks, {}};
    std::vector<T> results;
    results.reserve(tasks.size());
    for (Task<T>& task : tasks) {
        if (!task.Valid()) throw std::logic_error("WhenAll was given an empty task");
        results.push_back(task.Get().promise().Take());
    }
    co_return results;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    co_await detail::WhenAllAwaiter<void>{tasks, {}};
    for (Task<void>& task : tasks) {
        if (!task.Valid()) throw std::logic_error("WhenAll was given an empty task");
        task.Get().promise().Take();
    }
}

template <typename... Ts>
    requires(sizeof...(Ts) > 0)
Task<void> WhenAll(Task<Ts>... tasks) {
    std::vector<Task<void>> all;
    all.reserve(sizeof...(Ts));
    (all.push_back(detail::Discard(std::move(tasks))), ...);
    return WhenAll(std::move(all));
}

}  // namespace orv::platform
