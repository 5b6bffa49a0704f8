/*
 * Moves the listed elements in place, so a second Start would pull them again.
 */
#include "gameui/NotEnoughtLayoutController.h"

#include <cmath>

#include "gameui/UIComponentScaler.h"
#include "platform/log/Log.h"

namespace orv {

void NotEnoughtLayoutController::Start() {
    if (elements.empty()) {
        platform::Log::Warning("No UI elements assigned!");
        return;
    }
    if (UIComponentScaler::LerpValueDepedingOnAspect() >= 0.1f) return;
    for (platform::ui::Node* element : elements) {
        if (!element) continue;
        float& y = element->anchoredPosition.y;
        // With a pullAmount of 30, 100 becomes 70, -100 becomes -70 and 20 becomes 0.
        y = std::fabs(y) <= pullAmount ? 0 : y - std::copysign(pullAmount, y);
    }
}

}  // namespace orv
