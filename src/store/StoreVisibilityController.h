#pragma once

#include <functional>

#include "lobby/IStoreView.h"

namespace orv {

namespace platform::ui {
class Animator;
class Node;
}  // namespace platform::ui

// Shows and hides the store panel over the lobby: "StoreOpenAnimation" slides it in from
// the lobby, "StoreOpenAnimationFromGamePlay" brings it in on entry from a table; hiding
// is instant. isStoreVisible tells the popup sequences that the store is up.
class StoreVisibilityController : public IStoreView {
public:
    static constexpr const char* kOpen = "StoreOpenAnimation";
    static constexpr const char* kOpenFromGamePlay = "StoreOpenAnimationFromGamePlay";

    // Adds the two clips to the panel's animator, puts the panel at its place and hides it.
    explicit StoreVisibilityController(platform::ui::Node& panel);
    ~StoreVisibilityController() override;
    StoreVisibilityController(const StoreVisibilityController&) = delete;
    StoreVisibilityController& operator=(const StoreVisibilityController&) = delete;

    void AnimateToStore() override;
    void AnimateToStoreFromGamePlay() override;
    void HideStoreInstantly() override;
    void ToggleVisibility();

    platform::ui::Node& storePanel;
    platform::ui::Animator& animator;
    bool isVisible = false;
    bool isAnimating = false;
    inline static bool isStoreVisible = false;
    // Runs when an open starts (the store refreshes what it shows).
    std::function<void()> onOpen;

private:
    void Open(const char* clip);
    void AddSlideIn(float from);
    void OnOpenAnimationEnd();
};

}  // namespace orv
