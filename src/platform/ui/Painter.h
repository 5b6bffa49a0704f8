#pragma once
#include <functional>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Rect.h"

namespace orv::platform::ui {

// Anti-aliased filling of shapes into a Bitmap (4x4 samples per pixel). Used to draw
// pictures at start-up: cards, panels, buttons, icons.
class Painter {
public:
    // Tells whether a point (in bitmap pixels) lies inside a shape.
    using Shape = std::function<bool(float x, float y)>;

    explicit Painter(Bitmap& target) : target_(target) {}

    // Fills every pixel of `bounds` covered by `shape` with `color`.
    void Fill(const Rect& bounds, const Shape& shape, Color color);
    void FillRect(const Rect& r, Color color);
    void FillRoundedRect(const Rect& r, float radius, Color color);
    void FillEllipse(const Rect& r, Color color);
    // A vertical gradient from `top` to `bottom` inside a rounded rectangle.
    void FillRoundedRectGradient(const Rect& r, float radius, Color top, Color bottom);
    // Draws an alpha mask (its alpha channel) at (x, y) in `color`; flipped turns it by 180 degrees.
    void DrawMask(const Bitmap& mask, int x, int y, Color color, bool flipped = false);

    static Shape RoundedRect(const Rect& r, float radius);
    // Even-odd polygon.
    static Shape Polygon(std::vector<Vec2> points);

private:
    // One pixel row `y` of a rounded rectangle: the straight middle of a row that lies wholly
    // inside is covered fully; the rest is sampled as Fill does.
    void FillRoundedRow(const Rect& r, float radius, const Shape& shape, int y, Color color);

    Bitmap& target_;
};

}  // namespace orv::platform::ui
