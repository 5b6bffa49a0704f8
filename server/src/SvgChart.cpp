#include "SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "HtmlPage.h"

namespace orv::server {

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

std::string SvgChart::Bars(std::string_view title, const std::vector<std::string>& labels,
                           const std::vector<double>& values) {
    constexpr double kWidth = 600, kHeight = 120, kTop = 14, kBottom = 16;
    double largest = 0;
    for (double value : values) largest = std::max(largest, value);
    std::string svg = "<svg class=\"chart\" viewBox=\"0 0 600 150\" role=\"img\" aria-label=\"" +
                      HtmlPage::Escape(title) +
                      "\"><rect x=\"0\" y=\"0\" width=\"600\" height=\"150\" fill=\"#0b2015\"/>";
    const double slot = values.empty() ? kWidth : kWidth / static_cast<double>(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const double value = std::isfinite(values[i]) ? std::max(0.0, values[i]) : 0.0;
        const double height = largest > 0 ? (kHeight - kTop) * value / largest : 0;
        svg += "<rect x=\"" + Number(static_cast<double>(i) * slot + slot * 0.15) + "\" y=\"" +
               Number(kHeight - height) + "\" width=\"" + Number(slot * 0.7) + "\" height=\"" + Number(height) +
               "\" fill=\"#ffd65a\"/>";
    }
    svg += "<line x1=\"0\" y1=\"120\" x2=\"600\" y2=\"120\" stroke=\"#9fb8a6\"/>";
    svg += "<text x=\"4\" y=\"11\" fill=\"#c9d8cc\" font-size=\"10\">" +
           HtmlPage::Escape(HtmlPage::Thousands(static_cast<uint64_t>(std::llround(largest)))) + "</text>";
    if (!labels.empty()) {
        const size_t marks[] = {0, labels.size() / 2, labels.size() - 1};
        const char* anchors[] = {"start", "middle", "end"};
        const double xs[] = {2, static_cast<double>(marks[1]) * slot + slot / 2, kWidth - 2};
        for (size_t i = 0; i < 3; ++i) {
            svg += "<text x=\"" + Number(xs[i]) + "\" y=\"" + Number(kHeight + kBottom) +
                   "\" fill=\"#c9d8cc\" font-size=\"10\" text-anchor=\"" + anchors[i] + "\">" +
                   HtmlPage::Escape(labels[marks[i]]) + "</text>";
        }
    }
    return svg + "</svg>";
}

}  // namespace orv::server
