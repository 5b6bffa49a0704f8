/*
 * Hooks a hidden menu into the building of the table scene, so each build gets its own part
 * holding the menu and two key handlers. The handlers share one time stamp: the first key sets it,
 * the second reads and clears it.
 */
#include "app/DebugTools.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "debug/DebuggerMenu.h"
#include "gameui/LayerOrder.h"
#include "platform/ui/Keys.h"
#include "table/GamePlayScene.h"

#ifndef ORV_DEBUG_MENU
#define ORV_DEBUG_MENU 0
#endif

namespace orv {

namespace {

// The menu with its two key handlers, as long as the table scene lives.
class MenuPart {
public:
    MenuPart(AppServices& services, platform::ui::Scene& scene, const std::string& deviceId)
        : services_(services),
          menu_(services.runtime, scene.AddCanvas(DebuggerMenu::kCanvas, LayerOrder::kDebugMenu), deviceId) {
        using platform::ui::Keys::F1;
        first_ = services.stage.AddKeyHandler(F1 + 10, [this] { armedAt_ = services_.runtime.UnscaledTime(); });
        // F11 at 10.0 s and F12 at 11.5 s toggles the menu; F12 at 12.5 s does not. Either way the
        // stamp goes back to -1, so another F12 needs a new F11.
        second_ = services.stage.AddKeyHandler(F1 + 11, [this] {
            if (armedAt_ >= 0 && services_.runtime.UnscaledTime() - armedAt_ <= DebugTools::kComboSeconds)
                menu_.ToggleVisibility();
            armedAt_ = -1;
        });
    }
    // Both handlers capture this part, so they must leave the stage before it is gone.
    ~MenuPart() {
        services_.stage.RemoveKeyHandler(first_);
        services_.stage.RemoveKeyHandler(second_);
    }
    MenuPart(const MenuPart&) = delete;
    MenuPart& operator=(const MenuPart&) = delete;

private:
    AppServices& services_;
    DebuggerMenu menu_;
    uint64_t first_ = 0;
    uint64_t second_ = 0;
    double armedAt_ = -1;
};

}  // namespace

// Only the exact text "1" counts; an unset variable gives null, which is tested before the
// comparison.
bool DebugTools::Enabled() {
    if (ORV_DEBUG_MENU) return true;
    const char* setting = std::getenv("ORVANTA_DEBUG_MENU");
    return setting && std::string_view(setting) == "1";
}

void DebugTools::Install(AppServices& services, platform::Preferences& preferences) {
    if (!Enabled()) return;
    // The references are kept until scenes are built, so both objects must outlive that.
    services.scenes.Extend(GamePlayScene::kName, [&services, &preferences](platform::ui::Scene& scene) {
        return std::make_shared<MenuPart>(services, scene, preferences.GetString("DeviceUniqueIdentifier"));
    });
}

}  // namespace orv
