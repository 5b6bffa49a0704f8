/*
 * Keeps popups in the order they registered, together with a static flag that is set on
 * registration and cleared once the list is empty. The list holds plain pointers and owns nothing,
 * so a popup has to be forgotten before it is destroyed.
 */
#include "gameui/PopUpManager.h"

#include <algorithm>

#include "gameui/BasePopUp.h"
#include "platform/ui/Button.h"

namespace orv {

PopUpManager::PopUpManager() { instance = this; }

PopUpManager::~PopUpManager() {
    // A manager that has already been replaced must leave its successor's pointer and flag alone.
    if (instance == this) {
        instance = nullptr;
        shouldIgnoreISShowRequest = false;
    }
}

void PopUpManager::AddPopUpAsActive(BasePopUp& popup) {
    activePopUps.push_back(&popup);
    shouldIgnoreISShowRequest = true;
}

void PopUpManager::RemovePopUpAsActive(BasePopUp& popup) {
    auto it = std::find(activePopUps.begin(), activePopUps.end(), &popup);
    // A popup registered twice stays listed after one removal, and so keeps the flag set.
    if (it != activePopUps.end()) activePopUps.erase(it);
    UpdateHold();
}

void PopUpManager::ForgetPopUp(BasePopUp& popup) {
    std::erase(activePopUps, &popup);
    UpdateHold();
}

void PopUpManager::UpdateHold() {
    if (activePopUps.empty()) shouldIgnoreISShowRequest = false;
}

void PopUpManager::InstantlyCloseAllThePopUps() {
    // Closing unregisters (and may run close actions that open others): walk a copy.
    std::vector<BasePopUp*> listed = activePopUps;
    for (BasePopUp* popup : listed) {
        // An earlier close may have taken this popup off the list, so its pointer is checked
        // before it is used.
        if (std::find(activePopUps.begin(), activePopUps.end(), popup) == activePopUps.end()) continue;
        if (popup->isShowing) popup->InstantlyClose();
    }
}

BasePopUp* PopUpManager::TopPopUp() const {
    for (auto it = activePopUps.rbegin(); it != activePopUps.rend(); ++it) {
        if ((*it)->darkOverlay->raycastTarget) return *it;
    }
    return nullptr;
}

bool PopUpManager::EscapeTopPopUp() {
    BasePopUp* top = TopPopUp();
    if (!top) return false;
    if (top->isShowing && !top->isAnimating && top->escapeButton && top->escapeButton->interactable) top->escapeButton->Click();
    return true;
}

}  // namespace orv
