#pragma once
#include <memory>

namespace orv {

namespace platform {
class SandboxStore;
class SandboxStoreSheet;
}  // namespace platform

namespace platform::ui {
class SceneManager;
class Stage;
}  // namespace platform::ui

// The store in the running game: the sandbox store's purchase sheet over the game, and in
// the lobby scene the store panel (opened by the lobby's StoreButton and by the table's
// store entries), the waiting overlay of a purchase, and the sale popup (the popup
// sequences' sale step) with the store popup it leads to, on "StorePopUpsCanvas" above the
// lobby's other popups. Lives as long as the store.
class StoreScreens {
public:
    static constexpr const char* kOverlayCanvas = "IAPDarkOverlayCanvas";
    static constexpr const char* kPopUpCanvas = "StorePopUpsCanvas";

    StoreScreens(platform::ui::Stage& stage, platform::ui::SceneManager& scenes, platform::SandboxStore& store);
    ~StoreScreens();
    StoreScreens(const StoreScreens&) = delete;
    StoreScreens& operator=(const StoreScreens&) = delete;

private:
    platform::SandboxStore& store_;
    std::unique_ptr<platform::SandboxStoreSheet> sheet_;
};

}  // namespace orv
