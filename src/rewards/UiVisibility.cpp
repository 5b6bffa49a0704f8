/*
 * Tells whether a node can be seen, and detects the moment it appears by comparing successive
 * polls.
 */
#include "rewards/UiVisibility.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"

namespace orv {

using platform::ui::Canvas;
using platform::ui::Node;

bool UiVisibility::IsShown(const Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    const Node* root = &node;
    while (root->Parent()) root = root->Parent();
    const auto* canvas = dynamic_cast<const Canvas*>(root);
    return canvas == nullptr || canvas->shown;
}

bool UiVisibility::Appeared(const Node& node) {
    const platform::Runtime* runtime = platform::Runtime::Current();
    const uint64_t frame = runtime ? runtime->FrameCount() : lastFrame_ + 1;
    const bool shown = IsShown(node);
    // A skipped frame also counts as a new appearance: last polled at frame 10, a shown node
    // appears again at 12 but not at 11.
    const bool appeared = shown && (!wasShown_ || frame > lastFrame_ + 1);
    wasShown_ = shown;
    lastFrame_ = frame;
    return appeared;
}

}  // namespace orv
