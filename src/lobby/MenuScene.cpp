/*
 * Builds the lobby scene on two canvases: one carries the layer and label that coin flights use,
 * the other goes to the lobby controller.
 */
#include "lobby/MenuScene.h"

#include "gameui/LayerOrder.h"
#include "gameui/PopUpLayer.h"
#include "gameui/Theme.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace orv {

MenuScene::MenuScene(platform::ui::Stage& stage, LobbyServices services) : Scene(stage, kName) {
    platform::ui::Canvas& coins = PopUpLayer::Add(*this, kCoinCanvas, LayerOrder::kFlyingCoins);
    platform::ui::Node& layer = coins.Add<platform::ui::Node>("CoinFlightLayer");
    layer.Stretch();
    platform::ui::Text& label = layer.Add<platform::ui::Text>("GrantedCoinsLabel", "", 40);
    label.bold = true;
    label.color = Theme::kGold;
    label.hAlign = platform::ui::Text::HAlign::Center;
    label.vAlign = platform::ui::Text::VAlign::Middle;
    label.sizeDelta = {420, 60};
    // Must come before the next statement, which moves `services` away.
    coinFlight_ = std::make_unique<ABAnimController>(services.runtime, layer, label, services.formatAmount);
    controller_ = std::make_unique<MainMenuSceneController>(std::move(services), AddCanvas(MainMenuSceneController::kCanvas, LayerOrder::kLobby));
}

// Members are destroyed in reverse order of declaration: the coin flight, then the controller,
// then the popup registry.
MenuScene::~MenuScene() = default;

}  // namespace orv
