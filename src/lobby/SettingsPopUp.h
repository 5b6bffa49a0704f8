#pragma once
#include <string>

#include "gameui/BasePopUp.h"
#include "lobby/SettingsServices.h"

namespace orv {

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

class FeedbackMail;

// The older settings popup: sound and music as on/off picture buttons, the support mail,
// the version and the player's id. Each button flips its preference, saves the record
// locally and fades the output in or out.
//
// Stable node names: "SettingsPopUpSoundButton", "SettingsPopUpMusicButton",
// "SettingsPopUpSupportButton", "SettingsPopUpClose", "SettingsPopUpVersion",
// "SettingsPopUpUserId".
class SettingsPopUp : public BasePopUp {
public:
    SettingsPopUp(const SettingsServices& services, FeedbackMail& mail);

    platform::ui::Button* soundButton;
    platform::ui::Button* musicButton;
    platform::ui::Text* versionText;
    platform::ui::Text* userIdText;
    std::string onSprite = "Settings_SwitchOn";
    std::string offSprite = "Settings_SwitchOff";

    // Fills the version and id texts, then Setup.
    void Start();
    // The buttons' pictures from the preferences, logged.
    void Setup();
    void OnSoundButtonClick();
    void OnMusicButtonClick();
    void OpenMailForm();

private:
    void Build();
    platform::ui::Button& AddPreference(platform::ui::Node& parent, const char* name, const std::string& label, float y);

    const SettingsServices& services_;
    FeedbackMail& mail_;
};

}  // namespace orv
