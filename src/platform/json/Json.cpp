#include "platform/json/Json.h"

namespace orv::platform {

namespace {

// The deepest nesting of brackets outside strings, stopping once it exceeds limit.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, int maxDepth) {
    // JSON text has no raw NUL; the parser would take one as the end of the text.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (NestingDepth(text, maxDepth) > maxDepth) return std::nullopt;
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace orv::platform
