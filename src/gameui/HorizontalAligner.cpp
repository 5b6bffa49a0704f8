/*
 * Sizes and places a row of children in two passes, then calls the followers. The first pass fits
 * each child into an equal share; the second measures the widths that came out and centres the
 * row, since a child limited by the height is narrower than its share. An empty row still calls
 * the followers, a null element does not.
 */
#include "gameui/HorizontalAligner.h"

#include <vector>

#include "gameui/AspectRatioFitter.h"
#include "gameui/UIComponentScaler.h"
#include "gameui/UILayout.h"
#include "platform/log/Log.h"

namespace orv {

using platform::ui::Node;

void HorizontalAligner::ApplyConstraint() {
    if (!element) return;
    std::vector<Node*> row;
    for (const auto& child : element->Children()) {
        if (child->active && !child->Destroyed()) row.push_back(child.get());
    }
    if (!row.empty()) {
        const bool padded = !applyLeftRightPaddingOnTabletOnly || UIComponentScaler::LerpValueDepedingOnAspect() > 0;
        const float padding = padded ? leftRightPadding : 0;
        const float count = static_cast<float>(row.size());
        // Width 1040, padding 50, spacing 20 and three children give (1040 - 100 - 40) / 3 = 300.
        const float share = (element->Size().x - 2 * padding - horizontalSpacing * (count - 1)) / count;
        const float height = element->Size().y;
        for (Node* child : row) {
            if (auto* fitter = dynamic_cast<AspectRatioFitter*>(child)) {
                fitter->FitInside(share, height);
            } else {
                platform::Log::Warning("[HorizontalAligner] " + child->Name() + " has no AspectRatioFitter: left unsized");
            }
        }
        // Widths as sized now (the layout pass has not run yet for the new sizes).
        auto widthOf = [](const Node& n) { return UILayout::PendingSize(n).x; };
        float total = horizontalSpacing * (count - 1);
        for (const Node* child : row) total += widthOf(*child) * child->scale.x;
        // If those children end up 240 wide at scale 1, the total is 40 + 720 = 760 and the row
        // starts at 140.
        float left = (element->Size().x - total) / 2;
        for (Node* child : row) {
            // Read before the anchors change, then set again below, because a node's size depends
            // on its anchors as well as its sizeDelta.
            const float width = widthOf(*child);
            child->anchorMin.x = child->anchorMax.x = 0;
            UILayout::SetUIComponentWidth(*child, width);
            // The position is that of the pivot: a 240 wide child starting at 140 with pivot 0.5
            // goes to 260.
            child->anchoredPosition.x = left + width * child->pivot.x * child->scale.x;
            left += width * child->scale.x + horizontalSpacing;
        }
    }
    CallFollowers();
}

}  // namespace orv
