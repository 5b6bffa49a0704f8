#pragma once
#include <string_view>

namespace orv {

// Orders dotted version numbers ("1.10.2").
class VersionComparer {
public:
    // 1 when `version1` is higher, -1 when lower, 0 when equal. Components are compared
    // left to right as decimal numbers; a missing component counts as 0. A component is
    // read up to its first non-digit ("3-beta" is 3, "rc" is 0), so every text has a place
    // in the order.
    static int CompareVersions(std::string_view version1, std::string_view version2);
};

}  // namespace orv
