#pragma once
#include <string>

#include "platform/ui/Node.h"
#include "playerdata/EventSubscription.h"

namespace orv {

// An element only non-paying players see (with its children): it destroys itself once the
// player is a payer, checked when created, when the player data has loaded and after
// every purchase.
class PayingUserElementDestroyer : public platform::ui::Node {
public:
    explicit PayingUserElementDestroyer(std::string name);

private:
    void Check();
    EventSubscription loaded_;
    EventSubscription purchase_;
};

}  // namespace orv
