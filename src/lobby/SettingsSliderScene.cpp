/*
 * Assembles the settings panel and the rating prompt on two canvases, the prompt's sorted higher.
 * Both get the scene's own services and mail, which are therefore declared, and so constructed,
 * before the controller.
 */
#include "lobby/SettingsSliderScene.h"

#include "lobby/RateMePopUp.h"
#include "lobby/SettingsSliderController.h"
#include "platform/ui/Canvas.h"

namespace orv {

SettingsSliderScene::SettingsSliderScene(platform::ui::Stage& stage, SettingsServices services)
    : Scene(stage, kName), services_(std::move(services)), mail_(services_) {
    controller_ = std::make_unique<SettingsSliderController>(services_, AddCanvas(kCanvas, kSortOrder), mail_);
    platform::ui::Canvas& prompt = AddCanvas(kRateMeCanvas, kRateMeSortOrder);
    prompt.referenceSize = {1280, 720};
    prompt.expand = true;
    rateMe_ = &prompt.Add<RateMePopUp>(services_, mail_);
}

// Defined here because the header only declares SettingsSliderController, and unique_ptr needs the
// complete type to delete it.
SettingsSliderScene::~SettingsSliderScene() = default;

}  // namespace orv
