/*
 * Places children one after another along the stacking axis by writing their anchors, sizes and
 * positions. Measuring and arranging share the same child size helpers, so a length found while
 * measuring is the one used while placing. ArrangeChildren starts from Size(), so with fitContent
 * it needs FitSelf to have run first. Widths are settled before heights, since a height may depend
 * on the width.
 */
#include "platform/ui/Stack.h"

#include <algorithm>

namespace orv::platform::ui {

Stack::Stack(std::string name, Direction dir) : Node(std::move(name)), direction(dir) {}

float Stack::ChildWidth(UiContext& ctx, Node& child) const {
    // The qualified call skips the child's own override and takes the plain Node result.
    return controlChildSize ? child.PreferredWidth(ctx) : child.Node::PreferredWidth(ctx);
}

float Stack::ChildHeight(UiContext& ctx, Node& child, float width) const {
    return controlChildSize ? child.PreferredHeight(ctx, width) : child.Node::PreferredHeight(ctx, width);
}

Vec2 Stack::ChildSize(UiContext& ctx, Node& child, float innerCross) {
    if (direction == Direction::Vertical) {
        float w = expandCross ? innerCross : ChildWidth(ctx, child);
        return {w, ChildHeight(ctx, child, w)};
    }
    float w = ChildWidth(ctx, child);
    // A stretched row child takes the full inner height, so its own height is not measured.
    return {w, expandCross ? innerCross : ChildHeight(ctx, child, w)};
}

float Stack::PreferredWidth(UiContext& ctx) {
    float total = 0, widest = 0;
    int count = 0;
    for (const auto& c : Children()) {
        if (!Laid(*c)) continue;
        float w = ChildWidth(ctx, *c);
        total += w;
        widest = std::max(widest, w);
        ++count;
    }
    float pad = paddingLeft + paddingRight;
    if (direction == Direction::Vertical) return pad + widest;
    // Gaps lie between children only: three children of 50 with spacing 10 and padding 5 on both
    // sides need 10 + 150 + 20 = 180. The max keeps an empty stack at its padding.
    return pad + total + spacing * std::max(0, count - 1);
}

float Stack::PreferredHeight(UiContext& ctx, float width) {
    float innerCross = width - paddingLeft - paddingRight;
    float total = 0, tallest = 0;
    int count = 0;
    for (const auto& c : Children()) {
        if (!Laid(*c)) continue;
        // innerCross is a width here, which is the cross size of a column only, so a row measures
        // each child at the child's own width.
        float h = direction == Direction::Vertical ? ChildSize(ctx, *c, innerCross).y
                                                   : ChildHeight(ctx, *c, ChildWidth(ctx, *c));
        total += h;
        tallest = std::max(tallest, h);
        ++count;
    }
    float pad = paddingTop + paddingBottom;
    if (direction == Direction::Horizontal) return pad + tallest;
    return pad + total + spacing * std::max(0, count - 1);
}

void Stack::FitSelf(UiContext& ctx) {
    if (!fitContent) return;
    if (direction == Direction::Vertical) {
        float width = sizeDelta.x;
        // Stretched anchors add a share of the parent's width: with anchors 0 to 1, a parent of
        // 300 and sizeDelta.x of -20, the width is 280. The parent's size must be settled by then.
        if (anchorMin.x != anchorMax.x && Parent()) width += (anchorMax.x - anchorMin.x) * Parent()->Size().x;
        float h = PreferredHeight(ctx, width);
        // Equal anchors take the parent's height out of the sum, so sizeDelta.y alone is the
        // height.
        anchorMax.y = anchorMin.y;
        sizeDelta.y = h;
    } else {
        float w = PreferredWidth(ctx);
        anchorMax.x = anchorMin.x;
        sizeDelta.x = w;
    }
}

void Stack::ArrangeChildren(UiContext& ctx) {
    Vec2 size = Size();
    bool vertical = direction == Direction::Vertical;
    float innerMain = vertical ? size.y - paddingTop - paddingBottom : size.x - paddingLeft - paddingRight;
    float innerCross = vertical ? size.x - paddingLeft - paddingRight : size.y - paddingTop - paddingBottom;

    float used = 0;
    int count = 0;
    for (const auto& c : Children()) {
        if (!Laid(*c)) continue;
        Vec2 s = ChildSize(ctx, *c, innerCross);
        used += vertical ? s.y : s.x;
        ++count;
    }
    used += spacing * std::max(0, count - 1);
    float free = innerMain - used;
    // With 200 units inside and 120 used, Center starts at 40 and End at 80.
    float cursor = mainAlign == Align::Center ? free / 2 : (mainAlign == Align::End ? free : 0);
    // Content that is too long starts at the leading edge, whatever the alignment, and overflows
    // at the end.
    if (free < 0) cursor = 0;

    for (const auto& cp : Children()) {
        Node& c = *cp;
        if (!Laid(c)) continue;
        Vec2 s = ChildSize(ctx, c, innerCross);
        float crossSize = vertical ? s.x : s.y;
        float crossFree = innerCross - crossSize;
        float cross = crossAlign == Align::Center ? crossFree / 2 : (crossAlign == Align::End ? crossFree : 0);
        Vec2 topLeft = vertical ? Vec2{paddingLeft + cross, paddingTop + cursor}
                                : Vec2{paddingLeft + cursor, paddingTop + cross};
        // Replaces whatever anchors the child had, because the positions below count from the
        // stack's top left corner.
        c.anchorMin = c.anchorMax = {0, 0};
        c.sizeDelta = s;
        // The position refers to the pivot: a 100 by 40 child at top left (10, 20) with pivot
        // (0.5, 0.5) gets (60, 40).
        c.anchoredPosition = topLeft + s * c.pivot;
        cursor += (vertical ? s.y : s.x) + spacing;
    }
}

}  // namespace orv::platform::ui
