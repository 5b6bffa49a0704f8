#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv::server {

// Charts drawn by the server as inline SVG (no script, no outside resource).
class SvgChart {
public:
    // A bar per value (negative values count 0), scaled to the largest, with `labels` under
    // the first, middle and last bars and the largest value at the top; `title` (escaped)
    // names it for screen readers.
    static std::string Bars(std::string_view title, const std::vector<std::string>& labels,
                            const std::vector<double>& values);
};

}  // namespace orv::server
