#pragma once
#include <memory>

#include "lobby/LobbyServices.h"
#include "lobby/MainMenuSceneController.h"
#include "lobby/PopUpManager.h"
#include "platform/ui/Scene.h"

namespace orv {

// The lobby scene "MenuScene": the lobby's canvas with its controller, and the popup
// registry.
class MenuScene : public platform::ui::Scene {
public:
    static constexpr const char* kName = "MenuScene";
    static constexpr int kSortOrder = 10;

    MenuScene(platform::ui::Stage& stage, LobbyServices services);
    ~MenuScene() override;

    MainMenuSceneController& Controller() { return *controller_; }

private:
    PopUpManager popUps_;
    std::unique_ptr<MainMenuSceneController> controller_;
};

}  // namespace orv
