#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv::server {

// Charts drawn by the server as inline SVG (no script, no outside resource).
class SvgChart {
public:
    struct Series {
        std::string name;
        std::vector<double> values;  // one per label
    };

    // Per label one bar of each series side by side (negative values count 0), all scaled to
    // the largest value, with `labels` under the first, middle and last slots, the largest
    // value at the top and, for several series, a legend of their names; `title` (escaped)
    // names it for screen readers.
    static std::string Bars(std::string_view title, const std::vector<std::string>& labels,
                            const std::vector<Series>& series);
};

}  // namespace orv::server
