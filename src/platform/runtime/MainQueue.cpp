/*
 * Passes work between threads through a locked vector that is swapped out whole, so no work runs
 * under the lock.
 */
#include "platform/runtime/MainQueue.h"

namespace orv::platform {

bool MainQueue::Post(Work work) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    pending_.push_back(std::move(work));
    return true;
}

std::vector<MainQueue::Work> MainQueue::TakeAll() {
    std::vector<Work> out;
    std::lock_guard lock(mutex_);
    out.swap(pending_);
    return out;
}

void MainQueue::Close() {
    // Declared outside the lock so that the dropped work is destroyed after unlocking; its
    // destructors may then use the queue.
    std::vector<Work> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(pending_);
    }
}

bool MainQueue::IsClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace orv::platform
