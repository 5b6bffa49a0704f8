#pragma once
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
    // Object of key -> value: every stored item, or those of `keys` (not empty) that exist.
    virtual Json LoadItems(const std::string& token, const std::optional<std::vector<std::string>>& keys) = 0;
    // Stores every member of the object `items`; other keys keep their values.
    virtual void SaveItems(const std::string& token, const Json& items) = 0;
    virtual Json LoadCollection(const std::string& token, const std::string& name) = 0;
    virtual Json CallFunction(const std::string& token, const std::string& module, const std::string& function,
                              const Json& args) = 0;
    virtual Json FetchRemoteConfig() = 0;
    // `events`: array of {"name": string, "params": object}.
    virtual void RecordEvents(const std::string& token, const Json& events) = 0;
    virtual void SavePlayerFile(const std::string& token, const std::string& name, std::string_view bytes) = 0;
};

}  // namespace orv::platform
