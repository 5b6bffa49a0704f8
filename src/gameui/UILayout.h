#pragma once
#include "platform/ui/Node.h"

namespace orv {

namespace platform::ui {
class Canvas;
}

// Measurements and edits of element rectangles shared by the layout rules. They read the
// results of the last layout pass.
class UILayout {
public:
    // The product of the element's scale and its ancestors' scales up to (not including)
    // the canvas.
    static platform::ui::Vec2 GetParentScale(const platform::ui::Node& element);
    // The element's pivot in the canvas's units.
    static platform::ui::Vec2 GetUIElementPositionInCanvas(const platform::ui::Node& element,
                                                           const platform::ui::Canvas& canvas);
    // The screen position of the rectangle's centre.
    static platform::ui::Vec2 GetRectTransformCenter2(const platform::ui::Node& element);
    // Sets the element's height whatever its vertical anchors.
    static void SetUIComponentHeight(platform::ui::Node& element, float height);
    // Sets the element's width whatever its horizontal anchors.
    static void SetUIComponentWidth(platform::ui::Node& element, float width);
    // The size the next layout pass gives the element (its anchors' span plus its size delta).
    static platform::ui::Vec2 PendingSize(const platform::ui::Node& element);
    // Where the element's pivot sits in its parent's space when its anchored position is 0.
    static platform::ui::Vec2 AnchorReference(const platform::ui::Node& element);
};

}  // namespace orv
