/*
 * Turns shapes into blended pixels of the target bitmap. A shape is a yes-or-no test on a point,
 * and Fill turns that test into a coverage value by probing and then sampling each pixel. Rounded
 * rectangles go row by row through FillRoundedRow, which skips sampling in the straight middle and
 * leaves the edges to Fill. DrawMask takes its coverage from a bitmap's alpha instead of a shape.
 */
#include "platform/ui/Painter.h"

#include <algorithm>
#include <cmath>

namespace orv::platform::ui {
namespace {

// Samples per axis, so a partly covered pixel gets its coverage in steps of 1/16.
constexpr int kSamples = 4;

}  // namespace

void Painter::Fill(const Rect& bounds, const Shape& shape, Color color) {
    // Rounding outwards keeps partly covered edge pixels: x from 2.3 to 5.1 visits pixels 2 to 5.
    // Clamping to the bitmap leaves the loops empty for bounds that lie outside it.
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.y)));
    int x1 = std::min(target_.Width(), static_cast<int>(std::ceil(bounds.Right())));
    int y1 = std::min(target_.Height(), static_cast<int>(std::ceil(bounds.Bottom())));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Pixels whose corners and centre agree are taken as fully in or out.
            int probe = shape(x + 0.02f, y + 0.02f) + shape(x + 0.98f, y + 0.02f) + shape(x + 0.02f, y + 0.98f) +
                        shape(x + 0.98f, y + 0.98f) + shape(x + 0.5f, y + 0.5f);
            if (probe == 0) continue;
            // The corner probes sit 0.02 inside the pixel so that edges on whole coordinates stay
            // sharp and cheap. For a rectangle ending at x = 5, pixel 4 is probed at 4.98 and
            // counts as full, while a probe at exactly 5 would fail.
            if (probe == 5) {
                target_.Blend(x, y, color, 1);
                continue;
            }
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples lie at the centres of the sub-cells, at offsets 0.125, 0.375, 0.625
                    // and 0.875. Eight hits out of 16 blend with coverage 0.5.
                    if (shape(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++inside;
                }
            }
            if (inside > 0) target_.Blend(x, y, color, static_cast<float>(inside) / (kSamples * kSamples));
        }
    }
}

void Painter::FillRect(const Rect& r, Color color) {
    // Capturing by reference is enough here because Fill has finished with the shape when it
    // returns.
    Fill(r, [&](float x, float y) { return r.Contains({x, y}); }, color);
}

Painter::Shape Painter::RoundedRect(const Rect& r, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    // The rectangle and the clamped radius are captured by value because the returned shape
    // outlives this call.
    return [r, radius](float x, float y) {
        if (!r.Contains({x, y})) return false;
        // (cx, cy) is the nearest point of the rectangle shrunk by the radius, so only the corners
        // can fail the distance test. With a 100x40 rectangle at the origin and radius 10, (3, 4)
        // gives 49 + 36 = 85, within 100, but (1, 1) gives 162 and is outside.
        float cx = std::clamp(x, r.x + radius, r.Right() - radius);
        float cy = std::clamp(y, r.y + radius, r.Bottom() - radius);
        float dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Painter::Shape Painter::Polygon(std::vector<Vec2> points) {
    return [pts = std::move(points)](float x, float y) {
        bool inside = false;
        // Counts the edges crossed by a ray running right from the point; an odd count means
        // inside. j starts at the last point, which closes the outline, and an empty list never
        // enters the loop.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2& a = pts[i];
            const Vec2& b = pts[j];
            // The two y tests must differ, which leaves out horizontal edges and so keeps the
            // division from having a zero divisor. It also counts a vertex shared by two edges
            // consistently.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    };
}

void Painter::FillRoundedRow(const Rect& r, float radius, const Shape& shape, int y, Color color) {
    if (y < 0 || y >= target_.Height()) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    const int x1 = std::min(target_.Width(), static_cast<int>(std::ceil(r.Right())));
    // An empty middle at x1 is the default, so a row only partly inside vertically is sampled
    // across its whole width by the first Fill.
    int in0 = x1, in1 = x1;
    if (y >= r.y && y + 1 <= r.Bottom()) {
        // Rounds inwards so that only whole pixels between the corner columns skip sampling. With
        // r.x = 10.5, width 20 and radius 4, the middle runs from 15 up to but not including 26.
        in0 = std::clamp(static_cast<int>(std::ceil(r.x + radius)), x0, x1);
        in1 = std::clamp(static_cast<int>(std::floor(r.Right() - radius)), in0, x1);
    }
    const float fy = static_cast<float>(y);
    Fill({static_cast<float>(x0), fy, static_cast<float>(in0 - x0), 1}, shape, color);
    for (int x = in0; x < in1; ++x) target_.Blend(x, y, color, 1);
    Fill({static_cast<float>(in1), fy, static_cast<float>(x1 - in1), 1}, shape, color);
}

void Painter::FillRoundedRect(const Rect& r, float radius, Color color) {
    Shape shape = RoundedRect(r, radius);
    // RoundedRect clamps only its own copy of the radius. The row code needs the same value, or a
    // negative radius would count partly covered side pixels as full.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    for (int y = static_cast<int>(std::floor(r.y)); y < static_cast<int>(std::ceil(r.Bottom())); ++y)
        FillRoundedRow(r, radius, shape, y, color);
}

void Painter::FillEllipse(const Rect& r, Color color) {
    Vec2 c = r.Center();
    float rx = r.width / 2, ry = r.height / 2;
    // Scales the offset by the half-axes, which turns the ellipse into a unit circle.
    Fill(r, [=](float x, float y) {
        float dx = (x - c.x) / rx, dy = (y - c.y) / ry;
        return dx * dx + dy * dy <= 1;
    }, color);
}

void Painter::FillRoundedRectGradient(const Rect& r, float radius, Color top, Color bottom) {
    Shape shape = RoundedRect(r, radius);
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    int y0 = static_cast<int>(std::floor(r.y));
    int y1 = static_cast<int>(std::ceil(r.Bottom()));
    for (int y = y0; y < y1; ++y) {
        // Uses the row's centre: with r.y = 10 and height 4, rows 10 to 13 get t = 0.125 to 0.875.
        // The clamp covers rows whose centre falls outside a fractional edge, and a height of 1 or
        // less takes the top colour.
        float t = r.height > 1 ? std::clamp((y + 0.5f - r.y) / r.height, 0.0f, 1.0f) : 0;
        Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                top.a + (bottom.a - top.a) * t};
        FillRoundedRow(r, radius, shape, y, c);
    }
}

void Painter::DrawMask(const Bitmap& mask, int x, int y, Color color, bool flipped) {
    for (int my = 0; my < mask.Height(); ++my) {
        for (int mx = 0; mx < mask.Width(); ++mx) {
            // Mirroring both axes gives the half turn, while (x, y) stays the top-left corner. In
            // a flipped 3x2 mask the first target pixel reads (2, 1).
            int sx = flipped ? mask.Width() - 1 - mx : mx;
            int sy = flipped ? mask.Height() - 1 - my : my;
            float coverage = mask.Pixel(sx, sy).a;
            if (coverage > 0) target_.Blend(x + mx, y + my, color, coverage);
        }
    }
}

}  // namespace orv::platform::ui
