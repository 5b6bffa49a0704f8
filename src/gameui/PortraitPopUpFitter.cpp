#include "gameui/PortraitPopUpFitter.h"

#include <algorithm>

#include "gameui/BasePopUp.h"

namespace orv {

using platform::ui::Vec2;

PortraitPopUpFitter::PortraitPopUpFitter() : Node("PortraitPopUpFitter") {}

float PortraitPopUpFitter::Scale(Vec2 content, Vec2 canvas) const {
    if (canvas.y <= canvas.x || content.x <= 0 || content.y <= 0) return 1;
    return std::min({maxScale, canvas.x * widthShare / content.x, canvas.y * heightShare / content.y});
}

void PortraitPopUpFitter::Update(float deltaTime, float unscaledDeltaTime) {
    Node::Update(deltaTime, unscaledDeltaTime);
    Node* canvas = Parent();
    if (!canvas) return;
    const Vec2 room = canvas->Size();
    for (const auto& child : canvas->Children()) {
        auto* popUp = dynamic_cast<BasePopUp*>(child.get());
        if (!popUp || !popUp->content) continue;
        const float s = Scale(popUp->content->sizeDelta, room);
        popUp->content->scale = {s, s};
    }
}

}  // namespace orv
