#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orv::server {

// Bytes that many holders reserve at once, within a total and within a share per key (a
// peer address), so one key cannot take the whole budget. Thread-safe.
class MemoryBudget {
public:
    // Bytes held until it is destroyed or reset; empty when the budget had no room.
    class Reservation {
    public:
        Reservation() = default;
        Reservation(MemoryBudget& budget, std::string key, int64_t bytes)
            : budget_(&budget), key_(std::move(key)), bytes_(bytes) {}
        ~Reservation() { Reset(); }
        Reservation(Reservation&& other) noexcept { *this = std::move(other); }
        Reservation& operator=(Reservation&& other) noexcept;

        explicit operator bool() const { return budget_ != nullptr; }
        void Reset();

    private:
        MemoryBudget* budget_ = nullptr;
        std::string key_;
        int64_t bytes_ = 0;
    };

    MemoryBudget(int64_t total, int64_t perKey);

    Reservation Reserve(std::string_view key, int64_t bytes);
    int64_t Used() const;

private:
    void Release(const std::string& key, int64_t bytes);

    int64_t total_;
    int64_t perKey_;
    mutable std::mutex mutex_;
    int64_t used_ = 0;
    std::unordered_map<std::string, int64_t> byKey_;
};

}  // namespace orv::server
