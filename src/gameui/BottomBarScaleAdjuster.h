#pragma once
#include "platform/ui/Node.h"

namespace orv {

// Lowers the bar's top edge by 20 x the aspect factor (taller screens get a slimmer bar)
// and moves its two labels down by as much.
class BottomBarScaleAdjuster {
public:
    platform::ui::Node* bar = nullptr;
    platform::ui::Node* firstLabel = nullptr;
    platform::ui::Node* secondLabel = nullptr;

    void Start();
};

}  // namespace orv
