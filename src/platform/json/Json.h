#pragma once
// The JSON value type of the game. Game code names orv::platform::Json only.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace orv::platform {

using Json = nlohmann::json;

// Parses text; nullopt when it is not JSON.
inline std::optional<Json> ParseJson(std::string_view text) {
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace orv::platform
