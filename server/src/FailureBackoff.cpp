/*
 * Keeps a failure count and a block end time per key, stored under the key's hash and guarded by
 * one mutex. Callers ask BlockedFor before an attempt and report its outcome through Failure or
 * Success.
 */
#include "server/FailureBackoff.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace orv::server {

FailureBackoff::FailureBackoff(int freeFailures, std::chrono::seconds maxBlock, size_t maxKeys)
    : freeFailures_(freeFailures), maxBlock_(maxBlock), maxKeys_(std::max<size_t>(2, maxKeys)) {}

int FailureBackoff::BlockedFor(std::string_view key, Clock::time_point now) {
    if (freeFailures_ <= 0) return 0;
    std::lock_guard lock(mutex_);
    auto found = entries_.find(std::hash<std::string_view>{}(key));
    if (found == entries_.end() || found->second.blockedUntil <= now) return 0;
    // Rounded up, so 200 ms left reads as 1 and not as free.
    const auto left = std::chrono::ceil<std::chrono::seconds>(found->second.blockedUntil - now);
    return std::max(1, static_cast<int>(left.count()));
}

void FailureBackoff::Failure(std::string_view key, Clock::time_point now) {
    if (freeFailures_ <= 0) return;
    std::lock_guard lock(mutex_);
    const uint64_t hash = std::hash<std::string_view>{}(key);
    if (entries_.size() >= maxKeys_ && !entries_.contains(hash)) {
        std::vector<Clock::time_point> times;
        times.reserve(entries_.size());
        for (const auto& entry : entries_) times.push_back(entry.second.lastFailure);
        auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
        std::nth_element(times.begin(), middle, times.end());
        // Dropping up to the median frees at least half the table in one scan: failure times 1, 2,
        // 3, 4 give the cut 3 and leave only 4.
        const Clock::time_point cut = *middle;
        std::erase_if(entries_, [&](const auto& entry) { return entry.second.lastFailure <= cut; });
    }
    Entry& entry = entries_[hash];
    entry.lastFailure = now;
    if (++entry.failures <= freeFailures_) return;
    // With 3 free failures the 4th blocks for 1 s and the 6th for 4 s; the cap of 30 keeps the
    // shift within 64 bits.
    const int doublings = std::min(entry.failures - freeFailures_ - 1, 30);
    const auto block = std::min<std::chrono::seconds>(maxBlock_, std::chrono::seconds(int64_t{1} << doublings));
    entry.blockedUntil = now + block;
}

void FailureBackoff::Success(std::string_view key) {
    if (freeFailures_ <= 0) return;
    std::lock_guard lock(mutex_);
    entries_.erase(std::hash<std::string_view>{}(key));
}

}  // namespace orv::server
