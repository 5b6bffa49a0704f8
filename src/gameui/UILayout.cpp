/*
 * Converts between element rectangles and the anchors and sizeDelta behind them, and measures
 * elements against the canvas. PendingSize adds the anchors' share of the parent to sizeDelta, and
 * the two setters solve the same sum for sizeDelta, so a size set through them is what PendingSize
 * then reports.
 */
#include "gameui/UILayout.h"

#include "platform/ui/Canvas.h"

namespace orv {

using platform::ui::Canvas;
using platform::ui::Node;
using platform::ui::Vec2;

namespace {

// Without a parent the size is zero, so the anchors add nothing.
Vec2 ParentSize(const Node& element) { return element.Parent() ? element.Parent()->Size() : Vec2{}; }

}  // namespace

Vec2 UILayout::GetParentScale(const Node& element) {
    Vec2 scale{1, 1};
    for (const Node* n = &element; n && !dynamic_cast<const Canvas*>(n); n = n->Parent()) scale = scale * n->scale;
    return scale;
}

Vec2 UILayout::GetUIElementPositionInCanvas(const Node& element, const Canvas& canvas) {
    return canvas.WorldToLocal(element.LocalToWorld(element.Size() * element.pivot));
}

Vec2 UILayout::GetRectTransformCenter2(const Node& element) { return element.WorldCenter(); }

void UILayout::SetUIComponentHeight(Node& element, float height) {
    // With anchors 0 to 1 in a parent 300 high, a height of 120 needs 120 - 300 = -180.
    element.sizeDelta.y = height - (element.anchorMax.y - element.anchorMin.y) * ParentSize(element).y;
}

void UILayout::SetUIComponentWidth(Node& element, float width) {
    element.sizeDelta.x = width - (element.anchorMax.x - element.anchorMin.x) * ParentSize(element).x;
}

Vec2 UILayout::PendingSize(const Node& element) {
    return (element.anchorMax - element.anchorMin) * ParentSize(element) + element.sizeDelta;
}

Vec2 UILayout::AnchorReference(const Node& element) {
    const Vec2 parent = ParentSize(element);
    const Vec2 lo = element.anchorMin * parent, hi = element.anchorMax * parent;
    // Anchors 0.25 and 0.75 in a width of 400 give 100 and 300; pivot 0.5 then lands at 200.
    return lo + (hi - lo) * element.pivot;
}

}  // namespace orv
