#pragma once
// The JSON value type of the game. Game code names orv::platform::Json only.
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace orv::platform {

using Json = nlohmann::json;

// Deepest nesting of arrays and objects that ParseJson admits by default.
inline constexpr int kMaxJsonDepth = 64;

// Parses text whose arrays and objects nest at most maxDepth deep (a top-level array or
// object is depth 1, a scalar depth 0); nullopt when it is not JSON (a raw NUL byte included)
// or nests deeper. The depth is checked by a linear scan before parsing, so hostile nesting
// costs no stack.
std::optional<Json> ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace orv::platform
