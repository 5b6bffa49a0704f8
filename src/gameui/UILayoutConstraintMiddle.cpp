#include "gameui/UILayoutConstraintMiddle.h"

namespace orv {

void UILayoutConstraintMiddle::ApplyConstraint() {
    if (!topView || !bottomView || !middleView) return;
    // In the parent's space: the top view's bottom edge and the bottom view's top edge.
    float top = topView->LocalPosition().y + topView->Size().y * topView->scale.y;
    float bottom = bottomView->LocalPosition().y;
    middleView->SetAnchors({0, 0}, {1, 0});
    middleView->pivot = {0.5f, 0};
    middleView->anchoredPosition = {0, top + spacingTop};
    middleView->sizeDelta = {0, std::max(0.0f, bottom - spacingBot - (top + spacingTop))};
    CallFollowers();
}

}  // namespace orv
