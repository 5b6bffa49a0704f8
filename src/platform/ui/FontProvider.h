#pragma once
#include <string_view>

#include "platform/ui/Bitmap.h"

namespace orv::platform::ui {

// Measures and rasterises text in the UI font. Layout only measures, so a simple fake
// keeps layout tests free of font files; platform/sdl implements it with SDL_ttf.
class FontProvider {
public:
    virtual ~FontProvider() = default;

    // Advance width of `text` (one line) in pixels.
    virtual float Width(std::string_view text, int pixelSize, bool bold) = 0;
    // Distance between baselines of consecutive lines.
    virtual float LineHeight(int pixelSize) = 0;
    // Height of the tallest glyphs above the baseline.
    virtual float Ascent(int pixelSize) = 0;
    // The text as white glyphs over transparent pixels; empty on failure.
    virtual Bitmap Rasterize(std::string_view text, int pixelSize, bool bold) = 0;
};

}  // namespace orv::platform::ui
