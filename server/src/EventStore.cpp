/*
 * Stores players' analytics events under a daily quota and deletes the old ones. Record measures
 * the whole batch first, then compares it with the player's usage row for the UTC day, and only
 * then inserts the events and adds to that row. It opens no transaction, so the caller's must
 * cover both the check and the inserts. Trim works outside any caller's transaction and deletes
 * through DeleteInBatches, which commits after each batch.
 */
#include "server/EventStore.h"

#include "server/ServiceError.h"
#include "server/Transaction.h"

namespace orv::server {

using platform::Json;

namespace {

// SQL integers are signed, so a larger unsigned value is held at INT64_MAX instead of turning
// negative.
int64_t Clamped(uint64_t value) { return value > uint64_t(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(value); }

}  // namespace

void EventStore::Record(const std::string& playerId, const Json& events, int64_t now) {
    struct Row {
        std::string name;
        std::string params;
    };
    std::vector<Row> rows;
    rows.reserve(events.size());
    uint64_t bytes = 0;
    for (const auto& event : events) {
        auto params = event.find("params");
        // Missing or null params are stored as "{}" and count 2 bytes: the name "spin" without
        // params takes 6.
        Row row{event["name"].get<std::string>(),
                (params != event.end() && params->is_object() ? *params : Json::object()).dump()};
        const size_t size = row.name.size() + row.params.size();
        if (size > kMaxEventBytes) {
            throw ServiceError(ErrorKind::TooLarge, "an event's name and params take " + std::to_string(size) +
                                                        " bytes, over the limit of " + std::to_string(kMaxEventBytes));
        }
        bytes += size;
        rows.push_back(std::move(row));
    }
    const uint64_t count = rows.size();
    const uint64_t maxCount = settings_.eventsPerPlayerDay;
    const uint64_t maxBytes = settings_.eventBytesPerPlayerDay;
    // Such a batch would not fit even an unused day, so waiting cannot help and the error is
    // TooLarge, not RateLimited. A limit of 0 is switched off.
    if ((maxCount > 0 && count > maxCount) || (maxBytes > 0 && bytes > maxBytes)) {
        throw ServiceError(ErrorKind::TooLarge, "the batch is over a day's quota of " + std::to_string(maxCount) +
                                                    " events and " + std::to_string(maxBytes) + " bytes");
    }
    const int64_t day = now / kDaySeconds;
    auto used = db_.Prepare("SELECT events, bytes FROM analytics_usage WHERE player_id = ?1 AND day = ?2");
    used.Bind(1, playerId).Bind(2, day);
    const bool counted = used.Step();
    const uint64_t usedCount = counted ? static_cast<uint64_t>(used.Int(0)) : 0;
    const uint64_t usedBytes = counted ? static_cast<uint64_t>(used.Int(1)) : 0;
    if ((maxCount > 0 && usedCount + count > maxCount) || (maxBytes > 0 && usedBytes + bytes > maxBytes)) {
        // For now = 172805 the day is 2 and the wait is 3 * 86400 - 172805 = 86395 seconds.
        const int64_t untilTomorrow = (day + 1) * kDaySeconds - now;
        throw ServiceError(ErrorKind::RateLimited,
                           "the player's analytics quota for today is used up; retry tomorrow (UTC)",
                           static_cast<int>(untilTomorrow));
    }
    for (const Row& row : rows) {
        auto insert =
            db_.Prepare("INSERT INTO analytics_events(player_id, name, params, received_at) VALUES(?1, ?2, ?3, ?4)");
        insert.Bind(1, playerId).Bind(2, row.name).Bind(3, row.params).Bind(4, now);
        insert.Run();
    }
    // The day's first batch creates the row; later ones add to its counts.
    auto usage = db_.Prepare(
        "INSERT INTO analytics_usage(player_id, day, events, bytes) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(player_id, day) DO UPDATE SET events = analytics_usage.events + excluded.events, "
        "bytes = analytics_usage.bytes + excluded.bytes");
    usage.Bind(1, playerId).Bind(2, day).Bind(3, Clamped(count)).Bind(4, Clamped(bytes));
    usage.Run();
}

// Each round is its own transaction, so other writers get a turn between batches. With 12000
// matching rows the rounds delete 5000, 5000 and 2000, and the short last one ends the loop.
uint64_t EventStore::DeleteInBatches(const char* sql, int64_t bound, const std::atomic<bool>& stop) {
    uint64_t deleted = 0;
    while (!stop) {
        Transaction transaction(db_, Transaction::Mode::Write);
        auto stmt = db_.Prepare(sql);
        stmt.Bind(1, bound).Bind(2, kTrimBatch);
        stmt.Run();
        const int changes = stmt.Changes();
        transaction.Commit();
        deleted += static_cast<uint64_t>(changes);
        if (changes < kTrimBatch) break;
    }
    return deleted;
}

uint64_t EventStore::Trim(int64_t now, const std::atomic<bool>& stop) {
    uint64_t deleted = 0;
    if (const uint64_t days = settings_.eventRetentionDays; days > 0) {
        // A retention too long to multiply into seconds becomes INT64_MIN, which no received_at
        // lies below.
        const int64_t oldest =
            days >= uint64_t(INT64_MAX / kDaySeconds) ? INT64_MIN : now - Clamped(days) * kDaySeconds;
        deleted += DeleteInBatches(
            "DELETE FROM analytics_events WHERE id IN "
            "(SELECT id FROM analytics_events WHERE received_at < ?1 LIMIT ?2)",
            oldest, stop);
    }
    if (const uint64_t keep = settings_.maxStoredEvents; keep > 0) {
        int64_t newestDropped = 0;
        {
            Transaction transaction(db_, Transaction::Mode::Read);
            // Skips the newest `keep` ids and takes the next: with ids 1 to 5 and keep = 3 it
            // finds 2, so 1 and 2 go. No row means the limit is not exceeded.
            auto cut = db_.Prepare("SELECT id FROM analytics_events ORDER BY id DESC LIMIT 1 OFFSET ?1");
            cut.Bind(1, Clamped(keep));
            if (cut.Step()) newestDropped = cut.Int(0);
        }
        if (newestDropped > 0) {
            deleted += DeleteInBatches(
                "DELETE FROM analytics_events WHERE id IN (SELECT id FROM analytics_events WHERE id <= ?1 LIMIT ?2)",
                newestDropped, stop);
        }
    }
    // Record reads only the current day's usage row. These deletions are not part of the returned
    // count.
    DeleteInBatches(
        "DELETE FROM analytics_usage WHERE (player_id, day) IN "
        "(SELECT player_id, day FROM analytics_usage WHERE day < ?1 LIMIT ?2)",
        now / kDaySeconds, stop);
    return deleted;
}

}  // namespace orv::server
