/*
 * Records the alphas of the pictures and texts under a root at start and computes each frame's
 * alpha from that record, so repeated fading does not compound.
 */
#include "gameui/UIAlphaController.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {

using platform::ui::Node;

void UIAlphaController::Start(platform::Runtime& runtime) {
    elements_.clear();
    if (root) Remember(*root);
    update_ = runtime.OnUpdate([this] { Apply(); });
}

void UIAlphaController::Remember(Node& node) {
    for (const auto& child : node.Children()) {
        if (dynamic_cast<platform::ui::Image*>(child.get()) || dynamic_cast<platform::ui::Text*>(child.get())) {
            // Holds a plain pointer, so the node must stay alive while updates run. Children added
            // later are not faded until Start runs again.
            elements_.push_back({child.get(), child->color.a});
        }
        Remember(*child);
    }
}

void UIAlphaController::Apply() {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    for (const Remembered& e : elements_) e.node->SetAlpha(e.alpha * a);
}

}  // namespace orv
