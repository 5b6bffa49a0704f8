#include "gameui/PortraitPopUpFitter.h"

#include <algorithm>

#include "gameui/BasePopUp.h"

namespace orv {

using platform::ui::Vec2;

PortraitPopUpFitter::PortraitPopUpFitter() : Node("PortraitPopUpFitter") {}

float PortraitPopUpFitter::Scale(Vec2 content, Vec2 canvas) const {
    if (canvas.y <= canvas.x || content.x <= 0 || content.y <= 0) return 1;
    // Never below 1, so that the popup's dark overlay still covers the canvas.
    return std::max(1.0f, std::min({maxScale, canvas.x * widthShare / content.x, canvas.y * heightShare / content.y}));
}

void PortraitPopUpFitter::Update(float deltaTime, float unscaledDeltaTime) {
    Node::Update(deltaTime, unscaledDeltaTime);
    Node* canvas = Parent();
    if (!canvas) return;
    const Vec2 room = canvas->Size();
    for (const auto& child : canvas->Children()) {
        auto* popUp = dynamic_cast<BasePopUp*>(child.get());
        if (!popUp || !popUp->content) continue;
        // The popup as a whole: its content's own scale belongs to the open and close clips.
        const float s = Scale(popUp->content->sizeDelta, room);
        popUp->scale = {s, s};
    }
}

}  // namespace orv
