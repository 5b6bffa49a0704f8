/*
 * Keeps JSON values as text in one of two SQL tables of the same shape, picked by scope and
 * filtered by owner. Single-key reads run from GetText through Parse to the numeric getters, which
 * narrow the value; a missing row ends as nullopt or the fallback, while unreadable text or a
 * wrong type throws. Writes end in PutText, which upserts the row and, for a player, moves a
 * version row once per object.
 */
#include "server/ItemStore.h"

#include <cmath>
#include <limits>

#include "platform/json/JsonRead.h"
#include "server/ServiceError.h"

namespace orv::server {

using platform::Json;

namespace {

// Parameter 1 is the owner in each statement, then key, value and time where used, so the methods
// can bind without knowing the table.
struct Sql {
    const char* all;
    const char* one;
    const char* any;
    const char* put;
};

constexpr Sql kPlayerSql{
    "SELECT key, value FROM player_items WHERE player_id = ?1",
    "SELECT value FROM player_items WHERE player_id = ?1 AND key = ?2",
    "SELECT 1 FROM player_items WHERE player_id = ?1 LIMIT 1",
    "INSERT INTO player_items(player_id, key, value, updated_at) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at",
};

constexpr Sql kCollectionSql{
    "SELECT key, value FROM collection_items WHERE collection = ?1",
    "SELECT value FROM collection_items WHERE collection = ?1 AND key = ?2",
    "SELECT 1 FROM collection_items WHERE collection = ?1 LIMIT 1",
    "INSERT INTO collection_items(collection, key, value, updated_at) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(collection, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at",
};

const Sql& SqlFor(ItemStore::Scope scope) {
    return scope == ItemStore::Scope::Player ? kPlayerSql : kCollectionSql;
}

ServiceError NotWholeNumber(const std::string& key) {
    return ServiceError(ErrorKind::ServerFunction, "stored '" + key + "' is not a whole number");
}

}  // namespace

ItemStore::ItemStore(Database& db, Scope scope, std::string owner)
    : db_(db), scope_(scope), owner_(std::move(owner)) {}

Json ItemStore::LoadAll() const {
    Json items = Json::object();
    auto stmt = db_.Prepare(SqlFor(scope_).all);
    stmt.Bind(1, owner_);
    while (stmt.Step()) {
        std::string key = stmt.Text(0);
        items[key] = Parse(key, stmt.Text(1));
    }
    return items;
}

std::map<std::string, std::string> ItemStore::LoadAllText() const {
    std::map<std::string, std::string> items;
    auto stmt = db_.Prepare(SqlFor(scope_).all);
    stmt.Bind(1, owner_);
    while (stmt.Step()) items.emplace(stmt.Text(0), stmt.Text(1));
    return items;
}

Json ItemStore::Parse(const std::string& key, const std::string& json) {
    auto value = platform::ParseJson(json);
    if (!value) throw ServiceError(ErrorKind::CloudStorage, "stored value of '" + key + "' is damaged");
    return *std::move(value);
}

// Runs one query per key. Missing keys are left out instead of set to null, and one damaged value
// makes the whole call throw.
Json ItemStore::Load(const std::vector<std::string>& keys) const {
    Json items = Json::object();
    for (const auto& key : keys) {
        if (auto value = Get(key)) items[key] = *std::move(value);
    }
    return items;
}

std::optional<Json> ItemStore::Get(const std::string& key) const {
    auto text = GetText(key);
    if (!text) return std::nullopt;
    return Parse(key, *text);
}

std::optional<std::string> ItemStore::GetText(const std::string& key) const {
    auto stmt = db_.Prepare(SqlFor(scope_).one);
    stmt.Bind(1, owner_).Bind(2, key);
    if (!stmt.Step()) return std::nullopt;
    return stmt.Text(0);
}

bool ItemStore::Empty() const {
    auto stmt = db_.Prepare(SqlFor(scope_).any);
    stmt.Bind(1, owner_);
    return !stmt.Step();
}

void ItemStore::Put(const std::string& key, const Json& value, int64_t now) { PutText(key, value.dump(), now); }

void ItemStore::PutText(const std::string& key, const std::string& json, int64_t now) {
    auto stmt = db_.Prepare(SqlFor(scope_).put);
    stmt.Bind(1, owner_).Bind(2, key).Bind(3, json).Bind(4, now);
    stmt.Run();
    // The flag lives in this object: five writes through one store raise the version by one, and a
    // second store for the same player raises it again. Collections have no version row.
    if (scope_ == Scope::Player && !versionMoved_) {
        // A missing row counts as version 1, so the first change inserts 2 and the next store's
        // change makes it 3. The 2 must stay one above the default in Version().
        auto version = db_.Prepare(
            "INSERT INTO player_item_versions(player_id, version) VALUES(?1, 2) "
            "ON CONFLICT(player_id) DO UPDATE SET version = player_item_versions.version + 1");
        version.Bind(1, owner_);
        version.Run();
        // Set after the statement has run, so a write that throws there leaves the move to the
        // next one.
        versionMoved_ = true;
    }
}

int64_t ItemStore::Version() const {
    auto stmt = db_.Prepare("SELECT version FROM player_item_versions WHERE player_id = ?1");
    stmt.Bind(1, owner_);
    return stmt.Step() ? stmt.Int(0) : 1;
}

uint64_t ItemStore::GetUnsigned(const std::string& key, uint64_t fallback) const {
    auto value = Get(key);
    // A stored JSON null is treated like a missing key.
    if (!value || value->is_null()) return fallback;
    // Tested before is_number_integer(), which is also true for unsigned values; reading those as
    // int64_t would spoil the ones above its maximum.
    if (value->is_number_unsigned()) return value->get<uint64_t>();
    if (value->is_number_integer()) {
        const auto signedValue = value->get<int64_t>();
        if (signedValue < 0) throw NotWholeNumber(key);
        return static_cast<uint64_t>(signedValue);
    }
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // The limit is 2^64, the first double too big for the cast, and NaN fails the floor
        // comparison. So 5.0 is accepted as 5, while 5.5 and -1.0 throw.
        if (number < 0 || number != std::floor(number) || number >= 18446744073709551616.0) throw NotWholeNumber(key);
        return static_cast<uint64_t>(number);
    }
    throw NotWholeNumber(key);
}

int64_t ItemStore::GetSigned(const std::string& key, int64_t fallback) const {
    auto value = Get(key);
    if (!value || value->is_null()) return fallback;
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) throw NotWholeNumber(key);
        return static_cast<int64_t>(number);
    }
    if (value->is_number_integer()) return value->get<int64_t>();
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // 9.2e18 lies a little below 2^63, so the cast cannot overflow on either side. -3.0 gives
        // -3 and 2.5 throws.
        if (number != std::floor(number) || std::fabs(number) >= 9.2e18) throw NotWholeNumber(key);
        return static_cast<int64_t>(number);
    }
    throw NotWholeNumber(key);
}

}  // namespace orv::server
