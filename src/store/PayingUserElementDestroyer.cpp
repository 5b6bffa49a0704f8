/*
 * Subscribes to both events before the first check, and all three paths run the same Check, which
 * leaves the element alone while no DataManager exists.
 */
#include "store/PayingUserElementDestroyer.h"

#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"

namespace orv {

PayingUserElementDestroyer::PayingUserElementDestroyer(std::string name) : Node(std::move(name)) {
    loaded_ = EventManager::OnLoginDataLoaded.Subscribe(this, [this] { Check(); });
    purchase_ = EventManager::OnIAPPurchase.Subscribe(this, [this](const std::string&) { Check(); });
    Check();
}

void PayingUserElementDestroyer::Check() {
    if (DataManager::HasInstance() && DataManager::isPayingUser()) Destroy();
}

}  // namespace orv
