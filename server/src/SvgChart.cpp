/*
 * Builds a bar chart as one SVG string, in drawing order: background, bars, base line, scale
 * label, legend and slot labels. A first pass over the series finds the slot count and the largest
 * value, and every bar's place and height follow from these two. Titles, series names and labels
 * are escaped on their way into the markup.
 */
#include "server/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "server/HtmlPage.h"

namespace orv::server {

namespace {

constexpr const char* kColors[] = {"#ffd65a", "#6fc7f0", "#f08a6f"};

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The scale's top: whole numbers with thousands separators, small fractions (money) with cents.
std::string Largest(double value) {
    // 12.5 becomes "12.50", while 12 and 1234.5 take the whole-number form below, the latter
    // rounded to 1235. The tolerance lets a sum that is off by a tiny floating-point error still
    // count as whole.
    if (value < 1000 && std::abs(value - std::round(value)) > 1e-9) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value);
        return text;
    }
    return HtmlPage::Thousands(static_cast<uint64_t>(std::llround(value)));
}

// NaN and infinity become 0 as well, since one of them as the maximum would spoil the height of
// every bar.
double Shown(double value) { return std::isfinite(value) ? std::max(0.0, value) : 0.0; }

}  // namespace

std::string SvgChart::Bars(std::string_view title, const std::vector<std::string>& labels,
                           const std::vector<Series>& series) {
    constexpr double kWidth = 600, kHeight = 120, kTop = 14, kBottom = 16;
    size_t slots = labels.size();
    double largest = 0;
    for (const Series& one : series) {
        // A series longer than the labels adds slots, so its extra bars still fall inside the
        // chart.
        slots = std::max(slots, one.values.size());
        for (double value : one.values) largest = std::max(largest, Shown(value));
    }
    std::string svg = "<svg class=\"chart\" viewBox=\"0 0 600 150\" role=\"img\" aria-label=\"" +
                      HtmlPage::Escape(title) +
                      "\"><rect x=\"0\" y=\"0\" width=\"600\" height=\"150\" fill=\"#0b2015\"/>";
    const double slot = slots == 0 ? kWidth : kWidth / static_cast<double>(slots);
    // The bars of a slot share 70% of its width, with 15% free on either side. Ten slots and two
    // series give slots of 60 and bars of 21, so the first slot's bars start at x 9 and 30.
    const double bar = series.empty() ? 0 : slot * 0.7 / static_cast<double>(series.size());
    for (size_t s = 0; s < series.size(); ++s) {
        const char* color = kColors[s % std::size(kColors)];
        for (size_t i = 0; i < series[s].values.size(); ++i) {
            // The largest value gets 120 - 14 = 106 units and half of it 53, which keeps the strip
            // at the top free for the scale label and the legend. When all values are 0 the check
            // avoids dividing by 0.
            const double height = largest > 0 ? (kHeight - kTop) * Shown(series[s].values[i]) / largest : 0;
            svg += "<rect x=\"" + Number(static_cast<double>(i) * slot + slot * 0.15 + static_cast<double>(s) * bar) +
                   "\" y=\"" + Number(kHeight - height) + "\" width=\"" + Number(bar) + "\" height=\"" +
                   Number(height) + "\" fill=\"" + color + "\"/>";
        }
    }
    svg += "<line x1=\"0\" y1=\"120\" x2=\"600\" y2=\"120\" stroke=\"#9fb8a6\"/>";
    svg += "<text x=\"4\" y=\"11\" fill=\"#c9d8cc\" font-size=\"10\">" + Largest(largest) + "</text>";
    if (series.size() > 1) {
        // The legend, right-aligned along the top: a swatch and the name of each series.
        double x = kWidth - 4;
        // Runs from the last series to the first because x moves left from the edge; the names
        // then read in series order.
        for (size_t s = series.size(); s-- > 0;) {
            // An estimate from the name's byte count, swatch included: 10 bytes take 5.6 * 10 + 14
            // = 70 units.
            const double width = 5.6 * static_cast<double>(series[s].name.size()) + 14;
            x -= width;
            svg += "<rect x=\"" + Number(x) + "\" y=\"3\" width=\"9\" height=\"9\" fill=\"" +
                   kColors[s % std::size(kColors)] + "\"/><text x=\"" + Number(x + 12) +
                   "\" y=\"11\" fill=\"#c9d8cc\" font-size=\"10\">" + HtmlPage::Escape(series[s].name) + "</text>";
            x -= 8;
        }
    }
    if (!labels.empty()) {
        // Seven labels give the indexes 0, 3 and 6. The check for an empty list keeps size() - 1
        // from wrapping around.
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
