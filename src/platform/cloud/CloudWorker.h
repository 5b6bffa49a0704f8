#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orv::platform {

// One worker thread running queued jobs in order. Destruction lets the jobs already queued
// run (so a last save still goes out), then joins the thread.
class CloudWorker {
public:
    CloudWorker();
    ~CloudWorker();
    CloudWorker(const CloudWorker&) = delete;
    CloudWorker& operator=(const CloudWorker&) = delete;

    // From any thread. A job must not throw.
    void Enqueue(std::function<void()> job);
    // Jobs queued or running; a finished job has already delivered its result. Any thread.
    size_t Pending() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    size_t pending_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace orv::platform
