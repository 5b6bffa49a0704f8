/*
 * Admits byte reservations against two limits and takes the bytes back when their holder ends.
 * Reserve counts under the mutex and returns a Reservation, whose Reset passes the same key and
 * size to Release. The budget must therefore outlive its reservations.
 */
#include "server/MemoryBudget.h"

#include <utility>

namespace orv::server {

MemoryBudget::Reservation& MemoryBudget::Reservation::operator=(Reservation&& other) noexcept {
    if (this != &other) {
        // Bytes already held go back first; overwriting the fields would leave them counted for
        // good.
        Reset();
        budget_ = std::exchange(other.budget_, nullptr);
        key_ = std::move(other.key_);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void MemoryBudget::Reservation::Reset() {
    if (budget_ != nullptr) budget_->Release(key_, bytes_);
    budget_ = nullptr;
    bytes_ = 0;
}

MemoryBudget::MemoryBudget(int64_t total, int64_t perKey) : total_(total), perKey_(perKey) {}

MemoryBudget::Reservation MemoryBudget::Reserve(std::string_view key, int64_t bytes) {
    std::lock_guard lock(mutex_);
    auto found = byKey_.find(std::string(key));
    const int64_t held = found == byKey_.end() ? 0 : found->second;
    // Both limits are checked before either count changes, so a refusal has nothing to undo.
    if (used_ + bytes > total_ || held + bytes > perKey_) return {};
    used_ += bytes;
    if (found == byKey_.end()) found = byKey_.emplace(std::string(key), 0).first;
    found->second += bytes;
    return Reservation(*this, found->first, bytes);
}

int64_t MemoryBudget::Used() const {
    std::lock_guard lock(mutex_);
    return used_;
}

void MemoryBudget::Release(const std::string& key, int64_t bytes) {
    std::lock_guard lock(mutex_);
    used_ -= bytes;
    auto found = byKey_.find(key);
    if (found != byKey_.end() && (found->second -= bytes) <= 0) byKey_.erase(found);
}

}  // namespace orv::server
