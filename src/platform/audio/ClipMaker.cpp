/*
 * Runs clip builders on a worker thread and hands the results over by name. Add puts one shared
 * Job in both the map and the queue. The worker pops from the queue, while Take removes from the
 * map and either builds an unstarted job itself or waits on made_. The mutex guards both
 * containers and the job state, and is released while a builder runs.
 */
#include "platform/audio/ClipMaker.h"

#include <algorithm>

namespace orv::platform {

ClipMaker::~ClipMaker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep.
        stop_ = true;
    }
    queued_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ClipMaker::Add(const std::string& name, std::function<AudioClip()> make) {
    auto job = std::make_shared<Job>();
    job->make = std::move(make);
    {
        std::lock_guard lock(mutex_);
        // For a new name jobs_[name] creates a null pointer, which matches nothing in the queue.
        std::erase(queue_, jobs_[name]);
        jobs_[name] = job;
        queue_.push_back(job);
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    queued_.notify_one();
}

bool ClipMaker::Has(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return jobs_.contains(name);
}

void ClipMaker::Drop(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto found = jobs_.find(name);
    if (found == jobs_.end()) return;
    std::erase(queue_, found->second);
    jobs_.erase(found);
}

std::optional<AudioClip> ClipMaker::Take(const std::string& name) {
    std::unique_lock lock(mutex_);
    auto found = jobs_.find(name);
    if (found == jobs_.end()) return std::nullopt;
    std::shared_ptr<Job> job = found->second;
    jobs_.erase(found);
    if (!job->started) {
        std::erase(queue_, job);
        lock.unlock();
        return job->make();
    }
    made_.wait(lock, [&] { return job->clip.has_value(); });
    return std::move(job->clip);
}

void ClipMaker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        queued_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        job->started = true;
        lock.unlock();
        AudioClip clip = job->make();
        lock.lock();
        job->clip = std::move(clip);
        made_.notify_all();
    }
}

}  // namespace orv::platform
