#pragma once
#include <vector>

namespace orv {

class BasePopUp;

// The registry of popups that are up. While any is registered, interstitial requests
// are to be ignored: the ads manager reads shouldIgnoreISShowRequest before showing one.
// One instance at a time (the lobby's); popups work without one. Main thread only.
class PopUpManager {
public:
    PopUpManager();
    ~PopUpManager();
    PopUpManager(const PopUpManager&) = delete;
    PopUpManager& operator=(const PopUpManager&) = delete;

    void AddPopUpAsActive(BasePopUp& popup);
    // Removes the first occurrence, if any.
    void RemovePopUpAsActive(BasePopUp& popup);
    // Removes every occurrence (a popup that goes away).
    void ForgetPopUp(BasePopUp& popup);
    // InstantlyClose on every listed popup that is showing.
    void InstantlyCloseAllThePopUps();
    // The newest listed popup whose dimmer takes the taps (a banner does not count), or null.
    BasePopUp* TopPopUp() const;
    // Escape: presses the top popup's escapeButton once it has finished opening. True when a
    // popup is up, closable or not, so that Escape reaches nothing beneath it.
    bool EscapeTopPopUp();

    // Ordered, duplicates allowed.
    std::vector<BasePopUp*> activePopUps;

    inline static PopUpManager* instance = nullptr;
    inline static bool shouldIgnoreISShowRequest = false;

private:
    void UpdateHold();
};

}  // namespace orv
