/*
 * Stores colours as bytes and converts them to floats for reading and blending. Reads outside the
 * image give clear and writes there are dropped, so Blend, which goes through Pixel and SetPixel,
 * needs no bounds check of its own.
 */
#include "platform/ui/Bitmap.h"

#include <algorithm>

namespace orv::platform::ui {
namespace {

uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
    return static_cast<uint8_t>(std::min(v, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_ * 4) {
    const uint8_t bytes[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0) return;  // already clear
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(bytes, bytes + 4, &pixels_[i]);
}

Color Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Widened before multiplying, so the offset is not computed in int.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Bitmap::Blend(int x, int y, Color c, float coverage) {
    float sa = c.a * std::clamp(coverage, 0.0f, 1.0f);
    if (sa <= 0) return;
    if (sa >= 1) {  // opaque: the source replaces the pixel
        SetPixel(x, y, c);
        return;
    }
    Color d = Pixel(x, y);
    // Source-over for straight alpha. The division by the result's alpha in mix keeps colours
    // undimmed: half-opaque red over a clear pixel gives alpha 0.5 and red 0.5 / 0.5 = 1.
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    auto mix = [&](float s, float dst) { return (s * sa + dst * d.a * (1 - sa)) / oa; };
    SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa});
}

}  // namespace orv::platform::ui
