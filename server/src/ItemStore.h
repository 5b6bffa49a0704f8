#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "server/Database.h"

namespace orv::server {

// The key -> JSON value items of one player or one shared collection, on a connection the
// caller holds (inside the caller's transaction). A player's items carry a version (>= 1)
// that the first Put() of each ItemStore moves on.
class ItemStore {
public:
    enum class Scope { Player, Collection };

    ItemStore(Database& db, Scope scope, std::string owner);

    platform::Json LoadAll() const;
    // Every stored item's JSON text, unparsed.
    std::map<std::string, std::string> LoadAllText() const;
    // The items of `keys` that exist.
    platform::Json Load(const std::vector<std::string>& keys) const;
    std::optional<platform::Json> Get(const std::string& key) const;
    // The stored JSON text of `key`, unparsed.
    std::optional<std::string> GetText(const std::string& key) const;
    bool Empty() const;
    void Put(const std::string& key, const platform::Json& value, int64_t now);
    // A stored JSON text of `key` read; ServiceError(CloudStorage) when it is damaged.
    static platform::Json Parse(const std::string& key, const std::string& json);
    // Stores `json`, the text of one JSON value.
    void PutText(const std::string& key, const std::string& json, int64_t now);
    // The player's items version; 1 before their first change.
    int64_t Version() const;

    // A stored whole number of coins or seconds: `fallback` when the key is missing;
    // ServiceError(ServerFunction) when the stored value is not a whole number in range.
    uint64_t GetUnsigned(const std::string& key, uint64_t fallback = 0) const;
    int64_t GetSigned(const std::string& key, int64_t fallback = 0) const;

private:
    Database& db_;
    Scope scope_;
    std::string owner_;
    bool versionMoved_ = false;
};

}  // namespace orv::server
