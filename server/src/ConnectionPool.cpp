#include "ConnectionPool.h"

namespace orv::server {

ConnectionPool::ConnectionPool(std::filesystem::path file) : file_(std::move(file)) {}

ConnectionPool::Lease ConnectionPool::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto db = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    return Lease(*this, std::make_unique<Database>(file_));
}

ConnectionPool::Lease::~Lease() {
    if (!db_) return;
    std::lock_guard lock(pool_->mutex_);
    pool_->idle_.push_back(std::move(db_));
}

}  // namespace orv::server
