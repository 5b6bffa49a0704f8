#pragma once
#include <string>

#include "lobby/SettingsServices.h"
#include "platform/runtime/Runtime.h"

namespace orv {

namespace platform::ui {
class Button;
class Canvas;
class Node;
class Text;
}  // namespace platform::ui

class FeedbackMail;
class SettingsSliderAnimator;
class ToggleSwitch;

// The settings panel that slides in from the right over a dimmer: the sound, music,
// vibration and notification switches, restoring purchases, the support mail, the version
// and the player's id. Every switch stores its preference and saves the record locally.
//
// Stable node names: "SettingsSliderPanel", "SettingsDarkOverlay" (a tap closes),
// "SettingsCloseButton", "SoundSwitch", "MusicSwitch", "VibrationSwitch",
// "NotificationsSwitch", "RestorePurchasesButton", "SupportButton",
// "SettingsVersionLabel", "SettingsUserIdLabel".
class SettingsSliderController {
public:
    static constexpr const char* kPanel = "SettingsSliderPanel";
    static constexpr const char* kOverlay = "SettingsDarkOverlay";
    static constexpr float kPanelWidth = 440;

    // Builds into `canvas` with the panel hidden, then Start.
    SettingsSliderController(const SettingsServices& services, platform::ui::Canvas& canvas, FeedbackMail& mail);
    ~SettingsSliderController();
    SettingsSliderController(const SettingsSliderController&) = delete;
    SettingsSliderController& operator=(const SettingsSliderController&) = delete;

    inline static SettingsSliderController* Instance = nullptr;

    // Becomes Instance, fills the version and id labels and runs Setup.
    void Start();
    // The switches from the four preferences, each with its handler.
    void Setup();
    void ToggleVisibility();
    bool IsVisible() const;

    void OnSoundButtonClick(bool isOn);
    void OnMusicButtonClick(bool isOn);
    void OnVibrationButtonClick(bool isOn);
    void OnNotificationButtonClick(bool isOn);
    void RestorePurchasesAction();
    void SupportAction();

    ToggleSwitch* soundSwitch = nullptr;
    ToggleSwitch* musicSwitch = nullptr;
    ToggleSwitch* vibrationSwitch = nullptr;
    ToggleSwitch* notificationSwitch = nullptr;
    platform::ui::Text* versionLabel = nullptr;
    platform::ui::Text* userIdLabel = nullptr;
    SettingsSliderAnimator* animator = nullptr;

private:
    void Build();
    void BuildContent(platform::ui::Node& panel);
    // The canvas's reference for the screen's orientation and the safe area's insets.
    void FitScreen();
    ToggleSwitch& AddRow(platform::ui::Node& panel, const char* name, const std::string& label, float y);
    platform::ui::Button& AddAction(platform::ui::Node& panel, const char* name, const std::string& label,
                                    const char* picture, float y);

    const SettingsServices& services_;
    platform::ui::Canvas& canvas_;
    FeedbackMail& mail_;
    platform::ui::Node* safeArea_ = nullptr;
    platform::Runtime::Registration fit_;
};

}  // namespace orv
