/*
 * Basic rectangle arithmetic in which the right and bottom edges are derived from corner and size,
 * so they cannot disagree with them.
 */
#pragma once
#include <algorithm>

#include "platform/ui/Vec2.h"

namespace orv::platform::ui {

// An axis-aligned rectangle: top-left corner and size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vec2 Position() const { return {x, y}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Left and top edges count as inside, right and bottom do not, so a point on the border of two
    // adjoining rectangles belongs to one of them.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom(); }
    Rect Intersect(const Rect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        // Rectangles that do not overlap give a zero width or height, never a negative one.
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace orv::platform::ui
