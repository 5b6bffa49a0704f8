#pragma once
#include "platform/ui/Node.h"

namespace orv {

// Align(): resets the target's scale to 1 and moves it horizontally so that its left edge
// sits at elementA's position (its pivot).
class UIAligner {
public:
    platform::ui::Node* target = nullptr;
    platform::ui::Node* elementA = nullptr;

    void Align();
};

}  // namespace orv
