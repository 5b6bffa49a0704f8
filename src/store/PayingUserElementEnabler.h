#pragma once

#include "playerdata/EventSubscription.h"

namespace orv {

namespace platform::ui {
class Node;
}

// Shows its target exactly when the player is a payer, checked when created and after
// every purchase. The target must outlive the enabler (a child or a sibling).
class PayingUserElementEnabler {
public:
    explicit PayingUserElementEnabler(platform::ui::Node& target);

    platform::ui::Node& target;

private:
    void Check();
    EventSubscription purchase_;
};

}  // namespace orv
