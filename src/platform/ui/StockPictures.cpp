/*
 * Paints the stock pictures into bitmaps with plain shapes and hands each to the registry under a
 * fixed name, so the UI needs no image files for them. The helpers build one bitmap apiece and
 * keep no state; Register calls them, paints the remaining pictures in place and finally sets the
 * inline-picture sheet from icons it has just added. Later fills cover earlier ones, so the order
 * of the paint calls is part of each design.
 */
#include "platform/ui/StockPictures.h"

#include <cmath>
#include <vector>

#include "platform/ui/CardPainter.h"
#include "platform/ui/Painter.h"

namespace orv::platform::ui {
namespace {

// The edge colour fills the whole shape and the gradient covers all but a 3 pixel rim. The inner
// radius is 22 - 3 = 19, which keeps the rim equally wide around the corners. A faint white band
// near the top gives the gloss.
Bitmap ButtonBitmap(Color top, Color bottom, Color edge) {
    Bitmap b(96, 96);
    Painter p(b);
    p.FillRoundedRect({0, 0, 96, 96}, 22, edge);
    p.FillRoundedRectGradient({3, 3, 90, 90}, 19, top, bottom);
    p.FillRoundedRect({10, 6, 76, 26}, 12, Color::White().WithAlpha(0.18f));
    return b;
}

// Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. The first
// angle is -90 degrees, which points up because y grows downwards. The slight vertical stretch
// still fits: 0.48 * 1.02 is under half the size, so at 64 the top tip lies at about y = 0.7.
Bitmap Star(int size, Color color) {
    Bitmap b(size, size);
    Painter p(b);
    float c = size / 2.0f, r = size * 0.48f;
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = -3.14159265f / 2 + i * 3.14159265f / 5;
        float rr = i % 2 == 0 ? r : r * 0.45f;
        pts.push_back({c + std::cos(a) * rr, c + std::sin(a) * rr * 1.02f});
    }
    p.Fill({0, 0, static_cast<float>(size), static_cast<float>(size)}, Painter::Polygon(std::move(pts)), color);
    return b;
}

Bitmap Coin() {
    Bitmap b(64, 64);
    Painter p(b);
    p.FillEllipse({1, 1, 62, 62}, Color::FromBytes(176, 120, 16));
    p.FillEllipse({4, 4, 56, 56}, Color::FromBytes(250, 204, 60));
    p.FillEllipse({12, 12, 40, 40}, Color::FromBytes(222, 162, 30));
    p.FillEllipse({15, 15, 34, 34}, Color::FromBytes(255, 218, 90));
    p.FillRoundedRect({28, 19, 8, 26}, 3, Color::FromBytes(200, 140, 20));
    return b;
}

Bitmap Spark() {
    Bitmap b(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Measured from pixel centres: columns 15 and 16 give -0.5 and +0.5 before scaling, so
            // the spot is symmetric.
            float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f - 16) / 16;
            float d = std::sqrt(dx * dx + dy * dy);
            // Corners lie further than 1 from the centre. Without the clamp their negative value
            // would turn positive when squared and show as faint corners.
            float a = std::max(0.0f, 1 - d);
            b.SetPixel(x, y, Color::White().WithAlpha(a * a));
        }
    }
    return b;
}

}  // namespace

void StockPictures::Register(PictureRegistry& pictures, Renderer& renderer) {
    // The border of 30 is wider than the corner radius of 22, so stretching a button leaves its
    // corners round.
    pictures.AddBitmap(renderer, "Button_Green",
                       ButtonBitmap(Color::FromBytes(96, 200, 88), Color::FromBytes(28, 128, 40), Color::FromBytes(12, 70, 20)), 30);
    pictures.AddBitmap(renderer, "Button_Blue",
                       ButtonBitmap(Color::FromBytes(90, 150, 240), Color::FromBytes(30, 70, 180), Color::FromBytes(14, 34, 100)), 30);
    pictures.AddBitmap(renderer, "Button_Red",
                       ButtonBitmap(Color::FromBytes(240, 100, 90), Color::FromBytes(170, 30, 30), Color::FromBytes(90, 12, 12)), 30);
    pictures.AddBitmap(renderer, "Button_Grey",
                       ButtonBitmap(Color::FromBytes(170, 170, 178), Color::FromBytes(110, 110, 120), Color::FromBytes(60, 60, 66)), 30);

    Bitmap panel(96, 96);
    {
        Painter p(panel);
        p.FillRoundedRect({0, 0, 96, 96}, 18, Color::FromBytes(250, 220, 120, 200));
        p.FillRoundedRect({2, 2, 92, 92}, 16, Color::FromBytes(16, 44, 30));
    }
    pictures.AddBitmap(renderer, "Panel", panel, 24);

    Bitmap barBack(64, 32);
    Painter(barBack).FillRoundedRect({0, 0, 64, 32}, 15, Color::FromBytes(10, 20, 16, 220));
    pictures.AddBitmap(renderer, "ProgressBar_Back", barBack, 15);
    Bitmap barFill(64, 32);
    // Inset by 2 with radius 13, the fill's corners end at 15, the same border as the back's.
    // Drawn over the back at the same size, it leaves a thin dark rim.
    Painter(barFill).FillRoundedRectGradient({2, 2, 60, 28}, 13, Color::FromBytes(255, 226, 90), Color::FromBytes(220, 140, 20));
    pictures.AddBitmap(renderer, "ProgressBar_Fill", barFill, 15);

    pictures.AddBitmap(renderer, "Icon_Coin", Coin());
    pictures.AddBitmap(renderer, "Icon_Star", Star(64, Color::FromBytes(255, 214, 40)));
    Bitmap heart(64, 64);
    {
        Painter p(heart);
        CardPainter::DrawSuit(p, CardPainter::Suit::Hearts, {4, 4, 56, 56}, Color::FromBytes(230, 40, 60));
    }
    pictures.AddBitmap(renderer, "Icon_Heart", heart);
    Bitmap gem(64, 64);
    {
        Painter p(gem);
        CardPainter::DrawSuit(p, CardPainter::Suit::Diamonds, {6, 2, 52, 60}, Color::FromBytes(60, 180, 255));
        CardPainter::DrawSuit(p, CardPainter::Suit::Diamonds, {20, 14, 24, 36}, Color::FromBytes(190, 235, 255));
    }
    pictures.AddBitmap(renderer, "Icon_Gem", gem);
    pictures.AddBitmap(renderer, "Particle_Spark", Spark());
    // The position in this list is the number used in <sprite=n>, so inserting or reordering names
    // changes the pictures in existing texts; add new ones at the end.
    pictures.SetSpriteSheet({"Icon_Coin", "Icon_Star", "Icon_Heart", "Icon_Gem"});
}

}  // namespace orv::platform::ui
