/*
 * Paints the bitmaps of the settings panel, its switches and the unlit rating star in code and
 * registers them by name. Register asks one painter function for each bitmap; the function makes
 * its own Bitmap, draws from back to front and returns it.
 */
#include "lobby/SettingsPictures.h"

#include <cmath>
#include <vector>

#include "platform/ui/Painter.h"

namespace orv {

using platform::ui::Bitmap;
using platform::ui::Color;
using platform::ui::Painter;
using platform::ui::Vec2;

namespace {

// Gold fills the square first and the dark body covers it from x = 4 on, so a 4 px gold strip
// stays on the left.
Bitmap PanelBody() {
    Bitmap b(96, 96);
    Painter p(b);
    p.FillRect({0, 0, 96, 96}, Color::FromBytes(230, 180, 70));
    p.FillRect({4, 0, 92, 96}, Color::FromBytes(34, 14, 58));
    return b;
}

// Each radius is half its shape's height (24 of 48, 21 of 42), so the ends are half circles, and
// the 3 px inset leaves an even rim.
Bitmap Pill(Color edge, Color top, Color bottom) {
    Bitmap b(96, 48);
    Painter p(b);
    p.FillRoundedRect({0, 0, 96, 48}, 24, edge);
    p.FillRoundedRectGradient({3, 3, 90, 42}, 21, top, bottom);
    return b;
}

Bitmap Handle() {
    Bitmap b(64, 64);
    Painter p(b);
    p.FillEllipse({2, 4, 60, 60}, Color::FromBytes(0, 0, 0, 70));
    p.FillEllipse({2, 1, 60, 60}, Color::FromBytes(210, 210, 220));
    p.FillEllipse({5, 3, 54, 54}, Color::White());
    return b;
}

// Five points around (c, c): outer radius r, inner 0.42 r, point up.
std::vector<Vec2> StarPoints(float c, float r) {
    constexpr float kPi = 3.14159265f;
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36 degrees from straight up, with y growing downwards: for c = 32 and r = 31
        // the first point is (32, 1), the next lies 13.02 from the centre at -54 degrees.
        const float angle = -kPi / 2 + i * kPi / 5;
        const float radius = i % 2 == 0 ? r : r * 0.42f;
        points.push_back({c + std::cos(angle) * radius, c + std::sin(angle) * radius});
    }
    return points;
}

Bitmap UnlitStar() {
    Bitmap b(64, 64);
    Painter p(b);
    p.Fill({0, 0, 64, 64}, Painter::Polygon(StarPoints(32, 31)), Color::FromBytes(150, 140, 170));
    p.Fill({0, 0, 64, 64}, Painter::Polygon(StarPoints(32, 24)), Color::FromBytes(60, 44, 86));
    return b;
}

}  // namespace

void SettingsPictures::Register(platform::ui::PictureRegistry& pictures, platform::ui::Renderer& renderer) {
    // All five are added in one call, so finding the first one stands for the rest.
    if (pictures.Find("Settings_Panel")) return;
    pictures.AddBitmap(renderer, "Settings_Panel", PanelBody(), 8);
    pictures.AddBitmap(renderer, "Settings_SwitchOn",
                       Pill(Color::FromBytes(20, 90, 50), Color::FromBytes(90, 220, 120), Color::FromBytes(30, 150, 70)), 23);
    pictures.AddBitmap(renderer, "Settings_SwitchOff",
                       Pill(Color::FromBytes(40, 36, 56), Color::FromBytes(120, 116, 136), Color::FromBytes(76, 72, 92)), 23);
    pictures.AddBitmap(renderer, "Settings_SwitchHandle", Handle());
    pictures.AddBitmap(renderer, "RateMe_StarOff", UnlitStar());
}

}  // namespace orv
