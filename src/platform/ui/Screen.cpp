#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace orv::platform::ui {
namespace {

float gWidth = 1280;
float gHeight = 720;
bool gNotch = false;

}  // namespace

float Screen::Width() { return gWidth; }
float Screen::Height() { return gHeight; }

void Screen::SetSize(float width, float height) {
    gWidth = std::max(1.0f, width);
    gHeight = std::max(1.0f, height);
}

void Screen::SetNotchEmulation(bool enabled) { gNotch = enabled; }
bool Screen::NotchEmulation() { return gNotch; }

Rect Screen::SafeArea() {
    if (!gNotch) return {0, 0, gWidth, gHeight};
    // Proportions of a notched phone: the notch takes 44 of 375 units of the short side
    // on both long-side edges, the home indicator 21 units at the bottom.
    float shortSide = std::min(gWidth, gHeight);
    float notch = shortSide * 44.0f / 375.0f;
    float home = shortSide * 21.0f / 375.0f;
    if (gWidth >= gHeight) return {notch, 0, gWidth - 2 * notch, gHeight - home};
    return {0, notch, gWidth, gHeight - notch - home};
}

float Screen::AspectFactor() { return AspectFactor(gWidth, gHeight); }

float Screen::AspectFactor(float width, float height) {
    if (!(height > 0) || std::isnan(width)) return 0;
    float a = width / height;
    if (a < 4.0f / 3.0f) return 1;
    float f = (16.0f / 9.0f - std::min(a, 16.0f / 9.0f)) / (4.0f / 9.0f);
    return std::clamp(f, 0.0f, 1.0f);
}

}  // namespace orv::platform::ui
