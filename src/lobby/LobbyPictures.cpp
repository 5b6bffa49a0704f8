/*
 * Paints the lobby's pictures in code and hands them to the picture registry under fixed names.
 * Each helper in the unnamed namespace returns one finished bitmap, and Register adds them in a
 * single pass. RegisterFan is separate because its cards come from the caller: it turns each card
 * with DrawRotated and stores the result under a name built from a key.
 */
#include "lobby/LobbyPictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gameui/Theme.h"
#include "platform/ui/Painter.h"

namespace orv {

using platform::ui::Bitmap;
using platform::ui::Color;
using platform::ui::Painter;
using platform::ui::Rect;
using platform::ui::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

Bitmap TileFrame() {
    Bitmap b(120, 120);
    Painter p(b);
    p.FillRoundedRectGradient({0, 0, 120, 120}, 22, Color::FromBytes(255, 236, 160), Color::FromBytes(176, 118, 28));
    p.FillRoundedRect({3, 3, 114, 114}, 19, Color::FromBytes(90, 56, 10));
    return b;
}

// Light grey to dark grey, tinted per variant family, with a soft light behind the cards.
Bitmap TileFill() {
    Bitmap b(120, 120);
    Painter p(b);
    p.FillRoundedRectGradient({0, 0, 120, 120}, 18, Color::FromBytes(220, 220, 220), Color::FromBytes(110, 110, 110));
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            // The light is an ellipse centred at (60, 46) with radii 40 and 30. Its strength is
            // squared for a soft edge, so it peaks near 0.45 and is zero from the rim outwards.
            float dx = (x + 0.5f - 60) / 40, dy = (y + 0.5f - 46) / 30;
            float light = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            if (light > 0 && b.Pixel(x, y).a > 0) b.Blend(x, y, Color::White(), light * light * 0.45f);
        }
    }
    return b;
}

// `src` turned by `degrees` (clockwise) around its centre, drawn over `dst` centred at
// `centre`, sampled bilinearly.
void DrawRotated(Bitmap& dst, const Bitmap& src, Vec2 centre, float degrees) {
    float a = degrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    float hw = src.Width() / 2.0f, hh = src.Height() / 2.0f;
    // Half the size of the turned picture's bounding box. A 120 by 168 card turned by 12 degrees
    // gives about 76 by 95, which limits the pixels visited below.
    float ex = std::fabs(cs) * hw + std::fabs(sn) * hh, ey = std::fabs(sn) * hw + std::fabs(cs) * hh;
    auto texel = [&src](int x, int y) {
        // Texels outside the source count as transparent, so the filter fades the card's border
        // and the turned edges come out smooth.
        if (x < 0 || y < 0 || x >= src.Width() || y >= src.Height()) return Color::Clear();
        Color c = src.Pixel(x, y);
        return Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};  // premultiplied for filtering
    };
    // The box is widened by a pixel or so for the filtered edge and clipped to the target, so a
    // card may hang over the picture's border.
    int x0 = std::max(0, static_cast<int>(centre.x - ex) - 1), x1 = std::min(dst.Width(), static_cast<int>(centre.x + ex) + 2);
    int y0 = std::max(0, static_cast<int>(centre.y - ey) - 1), y1 = std::min(dst.Height(), static_cast<int>(centre.y + ey) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            // Turns each target pixel back into the source, which leaves no holes as a forward
            // mapping could. The half pixels line up pixel centres: with no turn and whole-pixel
            // placement, sx and sy are whole numbers.
            float sx = dx * cs + dy * sn + hw - 0.5f, sy = -dx * sn + dy * cs + hh - 0.5f;
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            float fx = sx - ix, fy = sy - iy;
            Color c00 = texel(ix, iy), c10 = texel(ix + 1, iy), c01 = texel(ix, iy + 1), c11 = texel(ix + 1, iy + 1);
            auto mix = [&](float Color::*ch) {
                return (c00.*ch * (1 - fx) + c10.*ch * fx) * (1 - fy) + (c01.*ch * (1 - fx) + c11.*ch * fx) * fy;
            };
            float alpha = mix(&Color::a);
            // Nearly transparent samples are skipped, which also keeps the division that undoes
            // the premultiplying away from zero.
            if (alpha <= 0.002f) continue;
            dst.Blend(x, y, Color{mix(&Color::r) / alpha, mix(&Color::g) / alpha, mix(&Color::b) / alpha, 1}, alpha);
        }
    }
}

// A radial light: alpha falls off with the distance from the centre.
Bitmap Glow(int width, int height, float strength) {
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float dx = (x + 0.5f) / width * 2 - 1, dy = (y + 0.5f) / height * 2 - 1;
            // Distance is measured per axis in half sizes, so the light is an ellipse on a wide
            // picture. The clamp keeps the corners, which lie beyond 1, at zero alpha instead of
            // letting the square rise again.
            float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            float a = (1 - d) * (1 - d) * strength;
            b.SetPixel(x, y, Color::White().WithAlpha(a));
        }
    }
    return b;
}

Bitmap BalanceBox() {
    // Each inner rectangle is 2 pixels further in with a radius 2 smaller, so the rims keep an
    // even width around the corners.
    Bitmap b(96, 64);
    Painter p(b);
    p.FillRoundedRect({0, 0, 96, 64}, 31, Theme::kGold);
    p.FillRoundedRect({2, 2, 92, 60}, 29, Color::FromBytes(120, 80, 20));
    p.FillRoundedRectGradient({4, 4, 88, 56}, 27, Color::FromBytes(20, 12, 40), Color::FromBytes(44, 26, 78));
    return b;
}

Bitmap Dot(Color fill, Color ring) {
    Bitmap b(32, 32);
    Painter p(b);
    p.FillEllipse({0, 0, 32, 32}, ring);
    p.FillEllipse({4, 4, 24, 24}, fill);
    return b;
}

Bitmap Arrow() {
    Bitmap b(64, 64);
    Painter p(b);
    p.FillEllipse({0, 0, 64, 64}, Theme::kGold);
    p.FillEllipse({3, 3, 58, 58}, Color::FromBytes(40, 22, 70));
    p.Fill({0, 0, 64, 64}, Painter::Polygon({{25, 16}, {45, 32}, {25, 48}, {20, 43}, {34, 32}, {20, 21}}),
           Color::FromBytes(255, 226, 120));
    return b;
}

Bitmap Gear() {
    Bitmap b(64, 64);
    Painter p(b);
    std::vector<Vec2> pts;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        float a = i * 2 * kPi / (teeth * 4);
        // Of the four points per tooth, the first two lie on the outer radius 30 and the other two
        // on 23, so 32 points make eight teeth.
        float r = (i % 4 == 0 || i % 4 == 1) ? 30.0f : 23.0f;
        pts.push_back({32 + std::cos(a) * r, 32 + std::sin(a) * r});
    }
    p.Fill({0, 0, 64, 64}, Painter::Polygon(std::move(pts)), Color::White());
    p.FillEllipse({21, 21, 22, 22}, Color::Clear());
    // Punch the hole: the painter blends, so clear the pixels directly.
    for (int y = 21; y < 43; ++y) {
        for (int x = 21; x < 43; ++x) {
            float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
            float d = std::sqrt(dx * dx + dy * dy);
            // The hole has radius 10, and the next pixel outwards is feathered: at distance 10.5
            // the alpha is 0.5.
            if (d < 10) b.SetPixel(x, y, Color::Clear());
            else if (d < 11) b.SetPixel(x, y, Color::White().WithAlpha(d - 10));
        }
    }
    return b;
}

Bitmap Cart() {
    Bitmap b(64, 64);
    Painter p(b);
    Color c = Color::White();
    p.Fill({0, 0, 64, 64}, Painter::Polygon({{4, 10}, {14, 10}, {20, 40}, {52, 40}, {58, 18}, {18, 18}, {16, 12}, {16, 10},
                                            {12, 6}, {4, 6}}),
           c);
    p.FillRoundedRect({18, 42, 36, 4}, 2, c);
    p.FillEllipse({18, 48, 11, 11}, c);
    p.FillEllipse({42, 48, 11, 11}, c);
    return b;
}

// A coin seen at `turn` (1: face on, towards 0: edge on).
Bitmap FlyingCoin(float turn) {
    Bitmap b(48, 48);
    Painter p(b);
    // Only the width follows the turn; the height stays 46. At 0.3 the coin is 13.8 wide and
    // starts at x 17.1, still centred on 24. The inner ellipses scale their side insets likewise.
    float w = 46 * turn, x = 24 - w / 2;
    p.FillEllipse({x, 1, w, 46}, Color::FromBytes(168, 110, 12));
    p.FillEllipse({x + 2 * turn, 3, w - 4 * turn, 42}, Color::FromBytes(252, 206, 64));
    p.FillEllipse({x + 9 * turn, 10, w - 18 * turn, 28}, Color::FromBytes(226, 164, 30));
    p.FillEllipse({x + 11 * turn, 12, w - 22 * turn, 24}, Color::FromBytes(255, 224, 110));
    return b;
}

Bitmap Halo() {
    Bitmap b(128, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            float dx = (x + 0.5f) / 64 - 1, dy = (y + 0.5f) / 32 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // The ring is brightest at 0.75 of the way out and reaches zero at 0.5 and 1, so it
            // ends at the picture's edge. At 0.875 the linear value is 0.5 and the alpha 0.25.
            float ring = std::max(0.0f, 1 - std::fabs(d - 0.75f) * 4);
            b.SetPixel(x, y, Color::FromBytes(255, 226, 120).WithAlpha(ring * ring));
        }
    }
    return b;
}

}  // namespace

void LobbyPictures::Register(platform::ui::PictureRegistry& pictures, platform::ui::Renderer& renderer) {
    // The first name stands for the whole set, which is added in one go.
    if (pictures.Find("Lobby_TileFrame")) return;
    pictures.AddBitmap(renderer, "Lobby_TileFrame", TileFrame(), 30);
    pictures.AddBitmap(renderer, "Lobby_TileFill", TileFill(), 26);
    pictures.AddBitmap(renderer, "Lobby_BalanceBox", BalanceBox(), 30);
    pictures.AddBitmap(renderer, "Lobby_Glow", Glow(256, 96, 0.55f));
    pictures.AddBitmap(renderer, "Lobby_DotActive", Dot(Theme::kGold, Color::FromBytes(255, 244, 200)));
    pictures.AddBitmap(renderer, "Lobby_DotInactive", Dot(Color::FromBytes(70, 50, 110), Color::FromBytes(140, 110, 190)));
    pictures.AddBitmap(renderer, "Lobby_Arrow", Arrow());
    pictures.AddBitmap(renderer, "Lobby_Gear", Gear());
    pictures.AddBitmap(renderer, "Lobby_Cart", Cart());
    // Face on, narrower, nearly edge on and back, so the four pictures can loop without a jump.
    const float turns[] = {1, 0.7f, 0.3f, 0.7f};
    for (int i = 0; i < 4; ++i) pictures.AddBitmap(renderer, "Lobby_CoinSpin" + std::to_string(i), FlyingCoin(turns[i]));
    pictures.AddBitmap(renderer, "Lobby_Halo", Halo());
}

std::string LobbyPictures::FanPicture(const std::string& key) { return "Lobby_Fan_" + key; }

void LobbyPictures::RegisterFan(platform::ui::PictureRegistry& pictures, platform::ui::Renderer& renderer,
                                const std::string& key, const std::vector<platform::ui::Bitmap>& cards) {
    // The first fan registered for a key stays: a later call with other cards for that key changes
    // nothing.
    if (cards.empty() || pictures.Find(FanPicture(key))) return;
    const float w = static_cast<float>(cards[0].Width()), h = static_cast<float>(cards[0].Height());
    // The first card sets the size for the whole fan; cards of 120 by 168 give a picture of 348 by
    // 218.
    Bitmap fan(static_cast<int>(w * kFanWidth), static_cast<int>(h * kFanHeight));
    const float middle = (static_cast<float>(cards.size()) - 1) / 2;
    for (size_t i = 0; i < cards.size(); ++i) {
        // k counts cards from the middle, so three cards get -1, 0 and 1. At 120 by 168 the outer
        // two move 78 pixels sideways and 8.4 down, turned 12 degrees each way. Later cards are
        // drawn over earlier ones.
        float k = static_cast<float>(i) - middle;
        Vec2 centre{fan.Width() / 2.0f + k * w * kFanSpread, fan.Height() / 2.0f + std::fabs(k) * h * kFanDrop};
        DrawRotated(fan, cards[i], centre, k * kFanAngle);
    }
    pictures.AddBitmap(renderer, FanPicture(key), fan);
}

}  // namespace orv
