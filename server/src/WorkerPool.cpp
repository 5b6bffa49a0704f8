/*
 * A fixed set of threads takes jobs from one queue under mutex_ and runs them with the lock
 * released, so a job may itself post another.
 */
#include "server/WorkerPool.h"

#include <algorithm>

namespace orv::server {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (!stopped_) {
            jobs_.push_back(std::move(job));
            // A moved-from std::function has an unspecified state; clearing it lets the check
            // below tell a queued job from a refused one.
            job = nullptr;
        }
    }
    if (!job) ready_.notify_one();
}

void WorkerPool::Stop() {
    // Unstarted jobs end up here so that they are destroyed after the lock is released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        dropped.swap(jobs_);
    }
    ready_.notify_all();
    for (auto& thread : threads_) {
        // A job may call Stop() on its own worker thread, which can't join itself.
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    }
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
            if (stopped_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace orv::server
