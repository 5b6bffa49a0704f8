#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace orv::server {

// Token buckets by key (a player's token, an address): each key may spend `burst` requests
// at once and regains `perSecond` of them each second. Thread-safe. At most `maxKeys` keys
// are tracked; when that many are busy, buckets that have refilled are dropped first and
// the oldest half of the rest after them, so hostile key floods cost bounded memory.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perSecond 0 switches the limiter off.
    RateLimiter(double perSecond, double burst, size_t maxKeys = 100000);

    // nullopt when the request is admitted (and counted); otherwise the whole seconds until
    // the key may try again (at least 1).
    std::optional<int> Admit(std::string_view key, Clock::time_point now = Clock::now());

    bool Enabled() const { return perSecond_ > 0; }

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<uint64_t, Bucket> buckets;
    };
    static constexpr size_t kShards = 16;

    void Evict(Shard& shard, Clock::time_point now);

    double perSecond_;
    double burst_;
    size_t maxKeysPerShard_;
    std::array<Shard, kShards> shards_;
};

}  // namespace orv::server
