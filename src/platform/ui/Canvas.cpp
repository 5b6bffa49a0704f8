#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace orv::platform::ui {

Canvas::Canvas(std::string name, int order) : Node(std::move(name)), sortOrder(order) {}

void Canvas::LayoutCanvas(UiContext& ctx, Vec2 screenSize) {
    scaleFactor_ = 1;
    if (referenceSize.x > 0 && referenceSize.y > 0 && screenSize.x > 0 && screenSize.y > 0) {
        // Geometric blend of the width and height ratios.
        float lw = std::log2(screenSize.x / referenceSize.x);
        float lh = std::log2(screenSize.y / referenceSize.y);
        scaleFactor_ = expand ? std::exp2(std::min(lw, lh)) : std::exp2(lw + (lh - lw) * matchHeight);
        // A reference or screen size out of float range would scale to 0 or infinity.
        if (!std::isfinite(scaleFactor_) || scaleFactor_ <= 0) scaleFactor_ = 1;
    }
    anchorMin = anchorMax = {0, 0};
    pivot = {0, 0};
    anchoredPosition = {0, 0};
    sizeDelta = screenSize * (1 / scaleFactor_);
    scale = {1, 1};
    rotation = 0;
    Layout(ctx, sizeDelta, Affine::Scale({scaleFactor_, scaleFactor_}));
}

}  // namespace orv::platform::ui
