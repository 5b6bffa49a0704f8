/*
 * Splits both texts into numbers and compares them position by position; the first difference
 * decides.
 */
#include "online/VersionComparer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orv {

namespace {

// Returns at least one component: "1.10" gives {1, 10}, while an empty text gives {0}. An empty
// part, as in "1..2", also counts as 0.
std::vector<uint64_t> Components(std::string_view version) {
    std::vector<uint64_t> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        // Without a further dot the length is npos, which makes substr take the rest of the text.
        const std::string_view part = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
        uint64_t value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9') break;
            // Saturates: no build uses components anywhere near this.
            value = value > (UINT64_MAX - 9) / 10 ? UINT64_MAX : value * 10 + static_cast<uint64_t>(c - '0');
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

}  // namespace

int VersionComparer::CompareVersions(std::string_view version1, std::string_view version2) {
    const auto a = Components(version1);
    const auto b = Components(version2);
    // Runs over the longer list, so "1.0.1" beats "1" at the third position.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const uint64_t x = i < a.size() ? a[i] : 0;
        const uint64_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

}  // namespace orv
