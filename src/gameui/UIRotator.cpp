#include "gameui/UIRotator.h"

#include <cmath>

namespace orv {

void UIRotator::Start(platform::Runtime& runtime) {
    update_ = runtime.OnUpdate([this, &runtime] { Rotate(static_cast<float>(runtime.DeltaTime())); });
}

void UIRotator::Rotate(float deltaTime) {
    if (!element) return;
    // The node's rotation is clockwise on screen, a turn about -z.
    element->rotation = std::fmod(element->rotation - rotationAxis * rotationSpeed * deltaTime, 360.0f);
}

}  // namespace orv
