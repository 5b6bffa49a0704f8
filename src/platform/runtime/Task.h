#pragma once
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace orv::platform {

namespace detail {

// Counts the tasks of a WhenAll still running; the last one to finish resumes `parent`.
struct JoinCounter {
    size_t remaining = 0;
    std::coroutine_handle<> parent;
};

struct PromiseBase {
    std::coroutine_handle<> continuation;
    TaskRecord* root = nullptr;
    JoinCounter* join = nullptr;
    std::exception_ptr error;
    // Set while the awaiting task starts this one and has not suspended yet.
    bool starting = false;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) const noexcept {
            PromiseBase& promise = handle.promise();
            if (promise.join != nullptr) {
                return --promise.join->remaining == 0 ? promise.join->parent : std::noop_coroutine();
            }
            // Finished before the awaiting task suspended: it goes on by itself, which keeps
            // long runs of tasks that finish at once from deepening the stack.
            if (promise.starting) return std::noop_coroutine();
            if (promise.continuation) return promise.continuation;
            // A started task: the runtime sees it is done when the resumption returns.
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
    void RethrowIfFailed() const {
        if (error) std::rethrow_exception(error);
    }
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() noexcept;
    void return_value(T result) { value.emplace(std::move(result)); }
    T Take() {
        RethrowIfFailed();
        return std::move(*value);
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
    void Take() const { RethrowIfFailed(); }
};

}  // namespace detail

// A coroutine that runs on the main thread. It does nothing until it is awaited by another
// task (`co_await std::move(task)` or `co_await MakeTask()`) or started (Runtime::Start,
// TaskScope::Start, Start). Destroying an unstarted task destroys its frame.
//
// Parameters are copied into the frame, lambda captures are not: a lambda coroutine that
// waits must take what it uses as parameters (`[](Foo* self) -> Task<> {...}(this)`), since
// the lambda object itself is gone once the statement that called it ends.
template <typename T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) noexcept : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const noexcept { return static_cast<bool>(handle_); }

    struct Awaiter {
        Handle child;

        bool await_ready() const noexcept { return !child; }
        template <typename P>
        bool await_suspend(std::coroutine_handle<P> parent) noexcept {
            promise_type& promise = child.promise();
            promise.continuation = parent;
            promise.root = parent.promise().root;
            promise.starting = true;
            child.resume();
            promise.starting = false;
            return !child.done();
        }
        T await_resume() {
            if (!child) throw std::logic_error("awaited an empty task");
            return child.promise().Take();
        }
    };

    // Only an owned temporary can be awaited, so the awaiting frame owns the awaited one.
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

    // Gives up ownership of the frame (for the runtime and WhenAll).
    Handle Release() noexcept { return std::exchange(handle_, {}); }
    Handle Get() const noexcept { return handle_; }

private:
    Handle handle_;
};

namespace detail {

template <typename T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace detail

template <typename T>
void Runtime::Start(Task<T> task, std::string name) {
    auto handle = task.Release();
    if (handle) StartTask(handle, &handle.promise(), std::move(name), nullptr);
}

// Starts `task` on the current runtime (logs an error and drops it when there is none).
template <typename T>
void Start(Task<T> task, std::string name) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        Log::Error("No runtime to start task \"" + name + "\"");
        return;
    }
    runtime->Start(std::move(task), std::move(name));
}

}  // namespace orv::platform
