/*
 * Lends out storage connections, taking the most recently returned idle one first and opening
 * another when none is idle.
 */
#include "server/ConnectionPool.h"

namespace orv::server {

ConnectionPool::ConnectionPool(Connect connect) : connect_(std::move(connect)) {}

ConnectionPool::Lease ConnectionPool::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    // Connects after the lock's scope has ended, so a slow connect does not hold up other threads.
    return Lease(*this, connect_());
}

ConnectionPool::Lease::~Lease() {
    if (!db_ || !db_->Usable()) return;
    std::lock_guard lock(pool_->mutex_);
    pool_->idle_.push_back(std::move(db_));
}

}  // namespace orv::server
