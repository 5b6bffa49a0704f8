#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orv::server {

// The open connections of a server, counted in all and per peer address, and which of them
// idle between requests. A new connection beyond either cap first closes the connection
// that has idled longest (of that address, or of all), if it has idled for kEvictableAfter
// at least (so a burst of new connections cannot close one another before their requests
// are read); only when none has is the new one refused. Thread-safe.
class ConnectionTable {
public:
    using Id = uint64_t;
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kEvictableAfter = std::chrono::seconds(1);
    // Asks an idle connection to close; it may have become busy meanwhile (then it closes
    // after its answer). Called without the table's lock held.
    using Closer = std::function<void()>;

    ConnectionTable(int maxConnections, int maxPerAddress);

    // Lowers the cap on all connections (to what the descriptor limit allows).
    void LimitConnections(int maxConnections);
    int MaxConnections() const;

    // An id for a new connection from `address`, or nullopt when it is refused (then
    // `perAddress` says whether the address's cap refused it).
    std::optional<Id> Admit(std::string_view address, bool* perAddress = nullptr, Clock::time_point now = Clock::now());
    void SetCloser(Id id, Closer closer);
    void SetIdle(Id id, bool idle, Clock::time_point now = Clock::now());
    void Leave(Id id);

    int Count() const;

private:
    struct Entry {
        std::string address;
        uint64_t idleSince = 0;  // order in which it began to idle; 0 while busy
        Clock::time_point idleAt;
        Closer closer;
    };
    struct Address {
        int count = 0;
        std::map<uint64_t, Id> idle;  // by idleSince, longest idle first
    };

    // Takes the longest-idle connection out of `idle` (busy from now on); its closer.
    Closer Evict(const std::map<uint64_t, Id>& idle, Clock::time_point now);
    void MarkBusy(Entry& entry);

    mutable std::mutex mutex_;
    int maxConnections_;
    int maxPerAddress_;
    int count_ = 0;
    Id nextId_ = 1;
    uint64_t nextIdle_ = 1;
    std::unordered_map<Id, Entry> entries_;
    std::unordered_map<std::string, Address> addresses_;
    std::map<uint64_t, Id> idle_;
};

}  // namespace orv::server
