/*
 * Builds the settings scene over the lobby from one set of services and one support mail, which go
 * to the controller and both popups. Install gives the scene manager a factory instead of a scene,
 * so the services are asked for on each load, for the stage being loaded.
 */
#include "lobby/SettingsSliderScene.h"

#include "gameui/LayerOrder.h"
#include "gameui/PopUpLayer.h"
#include "lobby/RateMePopUp.h"
#include "lobby/SettingsPopUp.h"
#include "lobby/SettingsSliderController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SceneManager.h"

namespace orv {

SettingsSliderScene::SettingsSliderScene(platform::ui::Stage& stage, SettingsServices services)
    : Scene(stage, kName), services_(std::move(services)), mail_(services_) {
    // services_ and mail_ are declared before controller_, so they are ready here and are
    // destroyed after it.
    controller_ = std::make_unique<SettingsSliderController>(services_, AddCanvas(kCanvas, LayerOrder::kSettings), mail_);
    platform::ui::Canvas& older = PopUpLayer::Add(*this, kSettingsPopUpCanvas, LayerOrder::kSettingsPopUp);
    settingsPopUp_ = &older.Add<SettingsPopUp>(services_, mail_);
    platform::ui::Canvas& prompt = PopUpLayer::Add(*this, kRateMeCanvas, LayerOrder::kRateMe);
    rateMe_ = &prompt.Add<RateMePopUp>(services_, mail_);
}

SettingsSliderScene::~SettingsSliderScene() = default;

void SettingsSliderScene::Install(platform::ui::SceneManager& scenes,
                                  std::function<SettingsServices(platform::ui::Stage&)> services) {
    scenes.Register(kName, [services = std::move(services)](platform::ui::Stage& stage) {
        return std::make_unique<SettingsSliderScene>(stage, services(stage));
    });
}

}  // namespace orv
