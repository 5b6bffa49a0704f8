#pragma once
#include "platform/ui/Node.h"

namespace orv::platform::ui {

// The root of one layer of UI. It covers the screen; with a reference size it is scaled
// to the screen: by a blend of the width and height ratios (`matchHeight`: 0 follows the
// width, 1 the height), or with `expand` by the smaller ratio, so the whole reference
// area is always visible. Its children are laid out in reference units.
// Canvases are shown and hidden as a whole and drawn in ascending sort order. A shown
// modal canvas takes all input: canvases below it get none.
class Canvas : public Node {
public:
    explicit Canvas(std::string name = {}, int sortOrder = 0);

    int sortOrder;
    bool shown = true;
    bool modal = false;
    Vec2 referenceSize;  // zero: one unit per pixel
    float matchHeight = 0.5f;
    bool expand = false;

    void Show() { shown = true; }
    void Hide() { shown = false; }
    // The pixels per unit applied at the last layout.
    float ScaleFactor() const { return scaleFactor_; }

    void LayoutCanvas(UiContext& ctx, Vec2 screenSize);

private:
    float scaleFactor_ = 1;
};

}  // namespace orv::platform::ui
