/*
 * Shrinks a box to a fixed ratio and writes the result as the node's own width and height.
 */
#include "gameui/AspectRatioFitter.h"

#include <algorithm>

#include "gameui/UILayout.h"

namespace orv {

AspectRatioFitter::AspectRatioFitter(std::string name, float ratio) : Node(std::move(name)), aspectRatio(ratio) {}

void AspectRatioFitter::FitInside(float width, float height) {
    width = std::max(0.0f, width);
    height = std::max(0.0f, height);
    if (aspectRatio > 0) {
        // At ratio 2, a 300 x 100 box would need height 150, so the width drops to 200; a 100 x
        // 100 box keeps its width and gets height 50.
        if (width / aspectRatio > height) width = height * aspectRatio;
        else height = width / aspectRatio;
    }
    UILayout::SetUIComponentWidth(*this, width);
    UILayout::SetUIComponentHeight(*this, height);
}

}  // namespace orv
