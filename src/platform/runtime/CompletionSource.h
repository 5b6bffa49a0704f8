#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/WaitNode.h"

namespace orv::platform {

namespace detail {

template <typename T>
struct CompletionState {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    std::mutex mutex;
    bool done = false;
    std::optional<Stored> value;
    std::exception_ptr error;
    // The one task waiting, while it waits.
    bool waiting = false;
    TaskRecord* root = nullptr;
    std::coroutine_handle<> handle;
    std::shared_ptr<MainQueue> queue;

    // Any thread. The waiting task, if any, resumes on the main thread in the next frame.
    template <typename Fill>
    static bool Complete(const std::shared_ptr<CompletionState>& state, Fill fill) {
        std::shared_ptr<MainQueue> queue;
        {
            std::lock_guard lock(state->mutex);
            if (state->done) return false;
            fill(*state);
            state->done = true;
            if (state->waiting) queue = state->queue;
        }
        if (queue) queue->Post([state] { Deliver(state); });
        return true;
    }

    // Main thread: resumes the waiter unless it was cancelled meanwhile.
    static void Deliver(const std::shared_ptr<CompletionState>& state) {
        TaskRecord* waiter = nullptr;
        std::coroutine_handle<> handle;
        {
            std::lock_guard lock(state->mutex);
            if (!state->waiting) return;
            state->waiting = false;
            waiter = state->root;
            handle = state->handle;
        }
        ResumeTask(waiter, handle);
    }
};

// The producer's end: when the last copy of a CompletionSource goes away without a result,
// the waiting task gets an error instead of waiting forever.
template <typename T>
struct CompletionProducer {
    std::shared_ptr<CompletionState<T>> state;

    explicit CompletionProducer(std::shared_ptr<CompletionState<T>> s) : state(std::move(s)) {}
    CompletionProducer(const CompletionProducer&) = delete;
    CompletionProducer& operator=(const CompletionProducer&) = delete;
    ~CompletionProducer() {
        CompletionState<T>::Complete(state, [](CompletionState<T>& s) {
            s.error = std::make_exception_ptr(std::runtime_error("completion source dropped without a result"));
        });
    }
};

template <typename T>
class CompletionAwaiter {
public:
    explicit CompletionAwaiter(std::shared_ptr<CompletionState<T>> state) : state_(std::move(state)) {}
    CompletionAwaiter(const CompletionAwaiter&) = delete;
    CompletionAwaiter& operator=(const CompletionAwaiter&) = delete;
    ~CompletionAwaiter() {
        // A cancelled waiter must not be resumed by a late result.
        std::lock_guard lock(state_->mutex);
        if (suspended_ && state_->waiting && state_->handle == handle_) state_->waiting = false;
    }

    bool await_ready() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> handle) {
        TaskRecord* root = handle.promise().root;
        std::shared_ptr<MainQueue> queue = QueueOf(root);
        std::lock_guard lock(state_->mutex);
        if (state_->done) return false;
        if (state_->waiting) throw std::logic_error("a completion source is awaited by one task at a time");
        state_->waiting = true;
        state_->root = root;
        state_->handle = handle;
        state_->queue = std::move(queue);
        suspended_ = true;
        handle_ = handle;
        return true;
    }
    T await_resume() {
        std::lock_guard lock(state_->mutex);
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) {
            if (!state_->value) throw std::logic_error("completion result already taken");
            T result = std::move(*state_->value);
            state_->value.reset();
            return result;
        }
    }

private:
    std::shared_ptr<CompletionState<T>> state_;
    bool suspended_ = false;
    std::coroutine_handle<> handle_;
};

}  // namespace detail

// Bridges a completion callback (often called on a worker thread) to a task: the worker
// calls SetResult or SetException once; the task awaiting GetTask() (or the source itself)
// resumes on the main thread in the next frame. Copies share one result. If every copy is
// destroyed without a result, the waiting task fails with std::runtime_error.
template <typename T = void>
class CompletionSource {
public:
    CompletionSource()
        : state_(std::make_shared<detail::CompletionState<T>>()),
          producer_(std::make_shared<detail::CompletionProducer<T>>(state_)) {}

    // Any thread. False when a result was already set (the first one stays).
    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool SetResult(U value) const {
        return detail::CompletionState<T>::Complete(state_, [&](auto& s) { s.value.emplace(std::move(value)); });
    }
    template <typename U = T>
        requires std::is_void_v<U>
    bool SetResult() const {
        return detail::CompletionState<T>::Complete(state_, [](auto& s) { s.value.emplace(); });
    }
    bool SetException(std::exception_ptr error) const {
        return detail::CompletionState<T>::Complete(state_, [&](auto& s) { s.error = std::move(error); });
    }
    bool IsCompleted() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }

    // A task that finishes with the result; it does not keep the source alive.
    Task<T> GetTask() const { return AwaitResult(state_); }

    detail::CompletionAwaiter<T> operator co_await() const { return detail::CompletionAwaiter<T>(state_); }

private:
    static Task<T> AwaitResult(std::shared_ptr<detail::CompletionState<T>> state) {
        if constexpr (std::is_void_v<T>) {
            co_await detail::CompletionAwaiter<T>(std::move(state));
        } else {
            co_return co_await detail::CompletionAwaiter<T>(std::move(state));
        }
    }

    std::shared_ptr<detail::CompletionState<T>> state_;
    std::shared_ptr<detail::CompletionProducer<T>> producer_;
};

// Calls `begin(source)` now with a fresh CompletionSource<T> and returns the task that
// finishes with its result. `begin` typically hands the source to a worker thread.
template <typename T = void, typename Begin>
Task<T> FromCallback(Begin begin) {
    CompletionSource<T> source;
    Task<T> task = source.GetTask();
    begin(std::move(source));
    return task;
}

}  // namespace orv::platform
