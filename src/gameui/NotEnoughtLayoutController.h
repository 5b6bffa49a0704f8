#pragma once
#include <vector>

#include "platform/ui/Node.h"

namespace orv {

// On wide screens (aspect factor below 0.1) pulls each listed element's vertical anchored
// position towards 0 by pullAmount (to 0 when it is closer than that), so a tall layout
// fits a short screen.
class NotEnoughtLayoutController {
public:
    std::vector<platform::ui::Node*> elements;
    float pullAmount = 0;

    void Start();
};

}  // namespace orv
