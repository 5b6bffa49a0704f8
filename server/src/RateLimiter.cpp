/*
 * Limits requests with token buckets spread over shards, each with its own mutex, so keys in
 * different shards do not wait for each other. Admit refills a bucket by the time passed, then
 * takes a token; it calls Evict with the shard's lock held.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace orv::server {

RateLimiter::RateLimiter(double perSecond, double burst, size_t maxKeys)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), maxKeysPerShard_(std::max<size_t>(1, maxKeys / kShards)) {}

std::optional<int> RateLimiter::Admit(std::string_view key, Clock::time_point now) {
    if (!Enabled()) return std::nullopt;
    // Keys are kept as hashes: no token is held beyond its request.
    const uint64_t hash = std::hash<std::string_view>{}(key);
    Shard& shard = shards_[hash % kShards];
    std::lock_guard lock(shard.mutex);
    auto found = shard.buckets.find(hash);
    if (found == shard.buckets.end()) {
        if (shard.buckets.size() >= maxKeysPerShard_) Evict(shard, now);
        found = shard.buckets.emplace(hash, Bucket{burst_, now}).first;
    }
    Bucket& bucket = found->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    // Threads may arrive with an older time than the last one stored; the bucket's clock must not
    // run back.
    if (elapsed > 0) {
        bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
        bucket.updated = now;
    }
    if (bucket.tokens >= 1) {
        bucket.tokens -= 1;
        return std::nullopt;
    }
    // With 0.25 tokens at 0.5 a second, 0.75 / 0.5 = 1.5 rounds up to 2.
    return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / perSecond_)));
}

void RateLimiter::Evict(Shard& shard, Clock::time_point now) {
    // With burst 10 and 2 a second, 5 idle seconds refill a bucket, so dropping it changes nothing
    // for its key.
    const double refill = burst_ / perSecond_;
    std::erase_if(shard.buckets, [&](const auto& entry) {
        return std::chrono::duration<double>(now - entry.second.updated).count() >= refill;
    });
    if (shard.buckets.size() < maxKeysPerShard_) return;
    std::vector<Clock::time_point> times;
    times.reserve(shard.buckets.size());
    for (const auto& entry : shard.buckets) times.push_back(entry.second.updated);
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    const Clock::time_point cut = *middle;
    std::erase_if(shard.buckets, [&](const auto& entry) { return entry.second.updated <= cut; });
}

}  // namespace orv::server
