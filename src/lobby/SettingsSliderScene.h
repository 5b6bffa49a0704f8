#pragma once
#include <functional>
#include <memory>

#include "lobby/FeedbackMail.h"
#include "lobby/SettingsServices.h"
#include "platform/ui/Scene.h"

namespace orv {

namespace platform::ui {
class SceneManager;
}  // namespace platform::ui

class RateMePopUp;
class SettingsPopUp;
class SettingsSliderController;

// The scene "SettingsSliderScene", loaded over the lobby: the settings panel on its canvas
// and, above everything, the older settings popup and the rating prompt. All three share
// one support mail.
class SettingsSliderScene : public platform::ui::Scene {
public:
    static constexpr const char* kName = "SettingsSliderScene";
    static constexpr const char* kCanvas = "SettingsCanvas";
    static constexpr const char* kRateMeCanvas = "RateMeCanvas";
    static constexpr const char* kSettingsPopUpCanvas = "SettingsPopUpCanvas";

    SettingsSliderScene(platform::ui::Stage& stage, SettingsServices services);
    // Registers the scene as kName, built over what `services` gives for the stage it loads on.
    static void Install(platform::ui::SceneManager& scenes,
                        std::function<SettingsServices(platform::ui::Stage&)> services);
    ~SettingsSliderScene() override;

    SettingsSliderController& Controller() { return *controller_; }
    RateMePopUp& RateMe() { return *rateMe_; }
    SettingsPopUp& OlderSettings() { return *settingsPopUp_; }
    FeedbackMail& Mail() { return mail_; }

private:
    SettingsServices services_;
    FeedbackMail mail_;
    std::unique_ptr<SettingsSliderController> controller_;
    RateMePopUp* rateMe_ = nullptr;
    SettingsPopUp* settingsPopUp_ = nullptr;
};

}  // namespace orv
