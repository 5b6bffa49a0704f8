#pragma once
#include "platform/ui/Node.h"

namespace orv {

// Keeps its element no taller than its parent.
class UIComponentScaleDowner {
public:
    platform::ui::Node* element = nullptr;

    void Start();
};

}  // namespace orv
