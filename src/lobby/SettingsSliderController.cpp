/*
 * Builds the sliding settings panel into a canvas and joins its controls to the stored
 * preferences, the notification schedule, the purchase handler and the support mail. The
 * constructor creates the nodes in Build and then fills them in Start; the order matters because
 * Start and Setup use pointers that Build sets. A switch reports its new state to a handler, which
 * stores it and has it saved. The dimmer and the close button share ToggleVisibility, which
 * reloads the switches before the panel opens.
 */
#include "lobby/SettingsSliderController.h"

#include <algorithm>

#include "gameui/SafeAreaResizer.h"
#include "gameui/Theme.h"
#include "gameui/ToggleSwitch.h"
#include "lobby/FeedbackMail.h"
#include "lobby/SettingsPictures.h"
#include "lobby/SettingsSliderAnimator.h"
#include "lobby/SoundPreferences.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameManager.h"

namespace orv {

using namespace platform::ui;

namespace {

constexpr Color kGold = Theme::kGold;

// Gives write access to the live record: the vibration and notification handlers assign through it
// before saving.
AppSettings& Preferences() { return DataManager::Instance().Data.localSettings.appSettings; }

// Serves the vibration and notification handlers; sound and music go through SoundPreferences
// instead.
void SaveLocally() { DataManager::Instance().SaveGameInfo(false, true); }

}  // namespace

SettingsSliderController::SettingsSliderController(const SettingsServices& services, Canvas& canvas, FeedbackMail& mail)
    : services_(services), canvas_(canvas), mail_(mail) {
    if (services_.renderer) SettingsPictures::Register(services_.pictures, *services_.renderer);
    Build();
    Start();
}

// Clears Instance only while it still points here. If a second controller has started in the
// meantime, destroying the first leaves the second in place.
SettingsSliderController::~SettingsSliderController() {
    if (Instance == this) Instance = nullptr;
}

void SettingsSliderController::Build() {
    canvas_.expand = true;

    Button& dimmer = canvas_.Add<Button>(kOverlay);
    dimmer.Stretch();
    // Starts with zero alpha, so nothing shows until the panel's animator fades it in.
    dimmer.color = Color{0.02f, 0.01f, 0.06f, 0};
    // With both looks equal, pressing this screen-wide button does not change how it appears.
    dimmer.pressedLook = dimmer.normalLook;
    dimmer.AddClickHandler([this] { ToggleVisibility(); });

    // The travel is negative because the panel opens towards the left: on a 1280 wide canvas its
    // left edge goes from 1280 to 840.
    animator = &canvas_.Add<SettingsSliderAnimator>(kPanel, dimmer, -kPanelWidth);
    SettingsSliderAnimator& panel = *animator;
    panel.picture = "Settings_Panel";
    panel.type = Image::Type::Sliced;
    panel.raycastTarget = true;
    // Anchored along the whole right edge with its pivot on its own left side, the panel lies just
    // off screen at x 0. The zero height in sizeDelta adds nothing to the stretched anchors, so it
    // is as tall as the canvas.
    panel.SetAnchors({1, 0}, {1, 1});
    panel.pivot = {0, 0.5f};
    panel.sizeDelta = {kPanelWidth, 0};
    panel.anchoredPosition = {0, 0};

    // The panel's face reaches the screen's edges; its controls stay inside the safe area.
    safeArea_ = &panel.Add<Node>("SettingsSafeArea");
    // The direct call fits the layout before the first frame. With a current Runtime it is
    // repeated on every update, so a rotation or a changed safe area is picked up; without one
    // this fit is the only one.
    FitScreen();
    if (platform::Runtime* runtime = platform::Runtime::Current()) fit_ = runtime->OnUpdate([this] { FitScreen(); });
    BuildContent(*safeArea_);
}

void SettingsSliderController::FitScreen() {
    // A phone held upright gets the panel at a phone's proportions rather than shrunk.
    const bool portrait = Screen::Height() > Screen::Width();
    canvas_.referenceSize = portrait ? Vec2{720, 1280} : Vec2{1280, 720};
    SafeAreaResizer resizer;
    resizer.panel = safeArea_;
    resizer.verticalSafeAreaMultiplier = 1;
    resizer.Start();
    // The resizer's sides are the screen's; the panel sits at the right edge, so only the
    // right inset applies, in the canvas's units.
    const float unitsPerPixel = 1 / std::min(Screen::Width() / canvas_.referenceSize.x, Screen::Height() / canvas_.referenceSize.y);
    // These two lines must follow resizer.Start, as they replace its horizontal anchors and keep
    // its vertical ones.
    safeArea_->anchorMin.x = 0;
    safeArea_->anchorMax.x = 1;
    // The right inset is turned from pixels into canvas units. On a 2560 by 1440 screen the scale
    // is 2, so a safe area ending at 2460 leaves 100 pixels and moves the right side in by 50
    // units.
    safeArea_->SetOffsets({0, 0}, {-(Screen::Width() - Screen::SafeArea().Right()) * unitsPerPixel, 0});
}

void SettingsSliderController::BuildContent(Node& panel) {
    Text& title = panel.Add<Text>("SettingsTitle", "SETTINGS", 34);
    title.bold = true;
    title.color = kGold;
    title.hAlign = Text::HAlign::Left;
    title.vAlign = Text::VAlign::Middle;
    title.Place({0, 0}, {0, 0.5f}, {36, 58}, {300, 48});

    Button& close = panel.Add<Button>("SettingsCloseButton", "Button_Red");
    close.type = Image::Type::Sliced;
    close.borderScale = 0.4f;
    close.Place({1, 0}, {1, 0.5f}, {-28, 58}, {52, 52});
    AddCenteredLabel(close, "SettingsCloseLabel", "X", 26);
    close.AddClickHandler([this] { ToggleVisibility(); });

    // The switches get no handler here; Setup passes each one its state and handler together.
    soundSwitch = &AddRow(panel, "SoundSwitch", "SOUND EFFECTS", 150);
    musicSwitch = &AddRow(panel, "MusicSwitch", "MUSIC", 226);
    vibrationSwitch = &AddRow(panel, "VibrationSwitch", "VIBRATION", 302);
    notificationSwitch = &AddRow(panel, "NotificationsSwitch", "NOTIFICATIONS", 378);

    AddAction(panel, "RestorePurchasesButton", "RESTORE PURCHASES", "Button_Blue", 470)
        .AddClickHandler([this] { RestorePurchasesAction(); });
    AddAction(panel, "SupportButton", "SUPPORT MAIL", "Button_Green", 548).AddClickHandler([this] { SupportAction(); });

    versionLabel = &panel.Add<Text>("SettingsVersionLabel", "", 16);
    versionLabel->color = Color::White().WithAlpha(0.6f);
    versionLabel->Place({0, 1}, {0, 1}, {36, -50}, {380, 22});
    userIdLabel = &panel.Add<Text>("SettingsUserIdLabel", "", 14);
    userIdLabel->color = Color::White().WithAlpha(0.6f);
    userIdLabel->Place({0, 1}, {0, 1}, {36, -24}, {380, 22});
}

// With no right inset the row spans the 440 wide panel from 36 to 404: the label takes 36 to 276
// and the switch 292 to 404.
ToggleSwitch& SettingsSliderController::AddRow(Node& panel, const char* name, const std::string& label, float y) {
    Text& text = panel.Add<Text>(std::string(name) + "Label", label, 22);
    text.bold = true;
    text.vAlign = Text::VAlign::Middle;
    text.Place({0, 0}, {0, 0.5f}, {36, y}, {240, 40});
    ToggleSwitch& toggle = panel.Add<ToggleSwitch>(name);
    toggle.Place({1, 0}, {1, 0.5f}, {-36, y}, {112, 48});
    return toggle;
}

// Returns the button so that the caller can attach the click handler. At 368 wide and centred, it
// leaves 36 units on each side of a 440 wide panel, in line with the rows.
Button& SettingsSliderController::AddAction(Node& panel, const char* name, const std::string& label, const char* picture,
                                            float y) {
    Button& button = panel.Add<Button>(name, picture);
    button.type = Image::Type::Sliced;
    button.borderScale = 0.5f;
    button.Place({0.5f, 0}, {0.5f, 0.5f}, {0, y}, {368, 60});
    AddCenteredLabel(button, std::string(name) + "Label", label, 22);
    return button;
}

void SettingsSliderController::Start() {
    Instance = this;
    // The animator takes the current position as the hidden one, so the panel must be back at x 0
    // before its Start runs.
    animator->anchoredPosition = {0, 0};
    animator->Start();
    versionLabel->SetText("Version: " + services_.versionText);
    userIdLabel->SetText("User ID: " + (services_.playerId ? services_.playerId() : std::string()));
    Setup();
}

// Runs at start and again before each opening. Initialize takes the stored state together with the
// handler for later clicks, so a preference changed elsewhere shows up the next time the panel
// opens.
void SettingsSliderController::Setup() {
    const AppSettings& s = Preferences();
    soundSwitch->Initialize(s.SoundState, [this](bool on) { OnSoundButtonClick(on); });
    musicSwitch->Initialize(s.MusicState, [this](bool on) { OnMusicButtonClick(on); });
    vibrationSwitch->Initialize(s.VibrationState, [this](bool on) { OnVibrationButtonClick(on); });
    notificationSwitch->Initialize(s.NotificationState, [this](bool on) { OnNotificationButtonClick(on); });
}

void SettingsSliderController::ToggleVisibility() {
    // Reopening shows the preferences as they are now.
    if (!animator->isVisible) Setup();
    // Flips isVisible, so the check above has to come first.
    animator->ToggleVisibility();
}

// Tells where the panel is heading, not whether it has arrived: the flag changes as soon as a
// slide begins.
bool SettingsSliderController::IsVisible() const { return animator->isVisible; }

void SettingsSliderController::OnSoundButtonClick(bool isOn) { SoundPreferences::SetSoundState(isOn); }

void SettingsSliderController::OnMusicButtonClick(bool isOn) { SoundPreferences::SetMusicState(isOn); }

void SettingsSliderController::OnVibrationButtonClick(bool isOn) {
    Preferences().VibrationState = isOn;
    SaveLocally();
}

void SettingsSliderController::OnNotificationButtonClick(bool isOn) {
    // Stored before the refresh below, because whether the schedule is laid again depends on this
    // value.
    Preferences().NotificationState = isOn;
    // A refresh cancels every notification and, with the switch on, lays the schedule again.
    INotificationScheduler* notifications = GameManager::instance ? GameManager::instance->notificationManager : nullptr;
    // The pointer is null when there is no GameManager or it has no notification manager. The
    // preference is still saved in that case; only the schedule stays as it was.
    if (notifications) notifications->SetupLocalNotifications();
    else platform::Log::Warning("[SettingsSliderController] no notification manager: the schedule is unchanged");
    SaveLocally();
}

void SettingsSliderController::RestorePurchasesAction() {
    // Calling an empty std::function would throw, so a missing handler ends in a warning instead.
    if (services_.restorePurchases) services_.restorePurchases();
    else platform::Log::Warning("[SettingsSliderController] no purchase handler: nothing to restore");
}

void SettingsSliderController::SupportAction() { mail_.OpenMailForm(); }

}  // namespace orv
