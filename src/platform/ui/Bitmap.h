#pragma once
#include <cstdint>
#include <vector>

#include "platform/ui/Color.h"

namespace orv::platform::ui {

// An RGBA image in memory, 8 bits per channel, straight (not premultiplied) alpha,
// rows top to bottom.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    const uint8_t* Data() const { return pixels_.data(); }
    uint8_t* Data() { return pixels_.data(); }

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Draws `c` over the pixel with coverage `coverage` (0..1), source-over.
    void Blend(int x, int y, Color c, float coverage);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace orv::platform::ui
