#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace orv::platform {

// Work handed to the main thread. Any thread may post; the runtime drains the queue once a
// frame. Worker threads keep a shared pointer to it, so a post after the runtime is gone is
// dropped instead of reaching freed memory. A front end that sleeps between frames sets a
// wake function, which every accepted post calls (on the posting thread).
class MainQueue {
public:
    using Work = std::function<void()>;

    // False (and the work is dropped) once the queue is closed.
    bool Post(Work work);
    // Everything posted so far, oldest first; later posts wait for the next call.
    std::vector<Work> TakeAll();
    void Close();
    bool IsClosed() const;
    bool HasPending() const;
    // Called after each accepted post, from the posting thread; empty: none.
    void SetWake(std::function<void()> wake);

private:
    mutable std::mutex mutex_;
    std::vector<Work> pending_;
    std::function<void()> wake_;
    bool closed_ = false;
};

}  // namespace orv::platform
