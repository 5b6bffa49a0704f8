#pragma once
#include "platform/ui/Color.h"

namespace orv {

namespace platform::ui {
class Node;
}

// The alternating row stripes behind the paytable.
class PayTableColorLines {
public:
    // Lines fill `container` in equal rows, top first.
    explicit PayTableColorLines(platform::ui::Node& container);

    // Replaces the lines with `count` new ones; line j takes `second` when j + count is odd,
    // else `first`, so the bottom line always has `second`.
    void DrawLines(int count);

    platform::ui::Node* lineTemplateParent;
    platform::ui::Color first;
    platform::ui::Color second;
};

}  // namespace orv
