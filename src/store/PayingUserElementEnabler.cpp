/*
 * Sets the target's active flag from the player's paying status, at creation and again after each
 * purchase; without a DataManager the element is inactive.
 */
#include "store/PayingUserElementEnabler.h"

#include "platform/ui/Node.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"

namespace orv {

PayingUserElementEnabler::PayingUserElementEnabler(platform::ui::Node& element) : target(element) {
    purchase_ = EventManager::OnIAPPurchase.Subscribe(this, [this](const std::string&) { Check(); });
    Check();
}

void PayingUserElementEnabler::Check() { target.active = DataManager::HasInstance() && DataManager::isPayingUser(); }

}  // namespace orv
