#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/json/Json.h"
#include "server/Database.h"
#include "server/ServerSettings.h"

namespace orv::server {

// The stored analytics events: each player's daily quota (a UTC day's count and bytes of
// names and params) and the retention window (by age and by count).
class EventStore {
public:
    static constexpr int64_t kDaySeconds = 86400;
    static constexpr int64_t kTrimBatch = 5000;  // rows deleted per transaction
    static constexpr size_t kMaxEventBytes = 4096;  // one event's name and params

    EventStore(Database& db, const ServerSettings& settings) : db_(db), settings_(settings) {}

    // Inside the caller's write transaction, which holds the player's row. `events` is an
    // array of {"name", "params" (optional)} already checked for shape. Stores them whole, or
    // nothing: TooLarge for an event over kMaxEventBytes or a batch alone over a day's quota,
    // RateLimited (retry when the UTC day ends) when it is over what is left of the player's day.
    void Record(const std::string& playerId, const platform::Json& events, int64_t now);
    // Deletes events older than the retention or beyond the newest maxStoredEvents, and the
    // quota counts of past days, in short write transactions of its own, until done or
    // `stop` is set; returns the events deleted.
    uint64_t Trim(int64_t now, const std::atomic<bool>& stop);

private:
    // Runs `sql` (a DELETE of at most ?2 rows, ?1 its bound) until it deletes fewer.
    uint64_t DeleteInBatches(const char* sql, int64_t bound, const std::atomic<bool>& stop);

    Database& db_;
    const ServerSettings& settings_;
};

}  // namespace orv::server
