/*
 * Passes work from posting threads to whoever drains it, through one vector and a closed flag
 * under the same mutex.
 */
#include "platform/runtime/MainQueue.h"

namespace orv::platform {

bool MainQueue::Post(Work work) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return false;
        pending_.push_back(std::move(work));
        wake = wake_;
    }
    // Called on a copy after unlocking, so a wake function that uses the queue does not deadlock.
    if (wake) wake();
    return true;
}

bool MainQueue::HasPending() const {
    std::lock_guard lock(mutex_);
    return !pending_.empty();
}

void MainQueue::SetWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

std::vector<MainQueue::Work> MainQueue::TakeAll() {
    std::vector<Work> out;
    std::lock_guard lock(mutex_);
    out.swap(pending_);
    return out;
}

void MainQueue::Close() {
    // Declared outside the locked block so that dropped work is destroyed after unlocking: a
    // destructor that posts again would deadlock otherwise.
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
