#pragma once
#include <memory>

#include "gameui/PopUpManager.h"
#include "lobby/ABAnimController.h"
#include "lobby/LobbyServices.h"
#include "lobby/MainMenuSceneController.h"
#include "platform/ui/Scene.h"

namespace orv {

// The lobby scene "MenuScene": the lobby's canvas with its controller, the popup
// registry, and the layer over everything where grants fly coins to the balance.
class MenuScene : public platform::ui::Scene {
public:
    static constexpr const char* kName = "MenuScene";
    static constexpr const char* kCoinCanvas = "CoinFlightCanvas";

    MenuScene(platform::ui::Stage& stage, LobbyServices services);
    ~MenuScene() override;

    MainMenuSceneController& Controller() { return *controller_; }
    ABAnimController& CoinFlight() { return *coinFlight_; }

private:
    PopUpManager popUps_;
    std::unique_ptr<MainMenuSceneController> controller_;
    std::unique_ptr<ABAnimController> coinFlight_;
};

}  // namespace orv
