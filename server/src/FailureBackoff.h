#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace orv::server {

// Back-off after repeated failures by key (an address guessing a secret): the first
// `freeFailures` failures cost nothing, each later one blocks the key for twice as long as
// the one before (1 s, 2 s, 4 s, ... up to `maxBlock`). A success forgets the key.
// Thread-safe; at most `maxKeys` keys are tracked (the least recently failed go first).
class FailureBackoff {
public:
    using Clock = std::chrono::steady_clock;

    // freeFailures 0 switches the back-off off.
    FailureBackoff(int freeFailures, std::chrono::seconds maxBlock = std::chrono::minutes(15),
                   size_t maxKeys = 100000);

    // 0 when the key may try now; otherwise the whole seconds it must wait (at least 1).
    int BlockedFor(std::string_view key, Clock::time_point now = Clock::now());
    void Failure(std::string_view key, Clock::time_point now = Clock::now());
    void Success(std::string_view key);

private:
    struct Entry {
        int failures = 0;
        Clock::time_point blockedUntil;
        Clock::time_point lastFailure;
    };

    int freeFailures_;
    std::chrono::seconds maxBlock_;
    size_t maxKeys_;
    std::mutex mutex_;
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace orv::server
