#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace orv::platform {

struct CloudSession {
    std::string playerId;
    std::string token;
};

// A player's items with the version of the store they were read at. Every stored change of
// the player's items moves the version on; 0 means the backend reported none.
struct VersionedItems {
    Json items;
    int64_t version = 0;
};

// The blocking calls of one game-services backend. CloudService makes them on its worker
// thread, one at a time; every failure is a CloudException. Player calls take the session
// token that SignIn returned.
class CloudConnection {
public:
    virtual ~CloudConnection() = default;

    // Prepares the backend; no player call comes before it succeeded.
    virtual void Open() = 0;
    // A new player without a token, the token's player with one.
    virtual CloudSession SignIn(const std::optional<std::string>& token) = 0;
    // Object of key -> value: every stored item, or those of `keys` (not empty) that exist,
    // with the items' version.
    virtual VersionedItems LoadItems(const std::string& token,
                                     const std::optional<std::vector<std::string>>& keys) = 0;
    // Stores every member of the object `items`; other keys keep their values. Returns the
    // version after the save. With `baseVersion`, a stored version other than it is a
    // Conflict failure and nothing is stored.
    virtual int64_t SaveItems(const std::string& token, const Json& items, std::optional<int64_t> baseVersion) = 0;
    virtual Json LoadCollection(const std::string& token, const std::string& name) = 0;
    virtual Json CallFunction(const std::string& token, const std::string& module, const std::string& function,
                              const Json& args) = 0;
    virtual Json FetchRemoteConfig() = 0;
    // `events`: array of {"name": string, "params": object}.
    virtual void RecordEvents(const std::string& token, const Json& events) = 0;
    virtual void SavePlayerFile(const std::string& token, const std::string& name, std::string_view bytes) = 0;
};

}  // namespace orv::platform
