/*
 * Runs queued jobs one at a time on its own thread. Every access to the queue, the count and the
 * stop flag holds the mutex, while jobs run outside it so they may themselves enqueue.
 */
#include "platform/cloud/CloudWorker.h"

namespace orv::platform {

CloudWorker::CloudWorker() : thread_([this] { Run(); }) {}

CloudWorker::~CloudWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void CloudWorker::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++pending_;
    }
    wake_.notify_one();
}

size_t CloudWorker::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void CloudWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Empty here means stopping, so the thread ends only once the queue is drained.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        std::lock_guard lock(mutex_);
        --pending_;
    }
}

}  // namespace orv::platform
