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

    // Ordered, duplicates allowed.
    std::vector<BasePopUp*> activePopUps;

    inline static PopUpManager* instance = nullptr;
    inline static bool shouldIgnoreISShowRequest = false;

private:
    void UpdateHold();
};

}  // namespace orv
