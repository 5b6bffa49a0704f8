/*
 * Checks the settings panel inside the lobby scene, from its slide and dimmer to what each switch
 * does to the stored record, the audio, the haptics and the reminders. Tests that tap a node on
 * the panel open it first and let the slide end, while others call Click on a switch directly,
 * which works with the panel still hidden. Time moves only through Run, so a short step can catch
 * an animation halfway.
 */
#include "lobby/SettingsSliderController.h"

#include <gtest/gtest.h>

#include "gameui/ToggleSwitch.h"
#include "gameui/Utils.h"
#include "lobby/MainMenuSceneController.h"
#include "lobby/SettingsFixture.h"
#include "lobby/SettingsSliderAnimator.h"
#include "platform/ui/Text.h"
#include "playerdata/GameInfoFileHandler.h"

namespace orv {
namespace {

using SettingsPanelTest = testing::SettingsTest;

TEST_F(SettingsPanelTest, ThePanelSlidesInOverTheDimmerAndATapOnTheDimmerSlidesItOut) {
    SettingsSliderController& settings = scene->Controller();
    EXPECT_EQ(SettingsSliderController::Instance, &settings);
    EXPECT_EQ(stage.FindAs<platform::ui::Text>("SettingsVersionLabel")->GetText(), "Version: 2.0.0(77)");
    EXPECT_EQ(stage.FindAs<platform::ui::Text>("SettingsUserIdLabel")->GetText(), "User ID: player-1");
    platform::ui::Node* panel = stage.Find(SettingsSliderController::kPanel);
    platform::ui::Node* dimmer = stage.Find(SettingsSliderController::kOverlay);
    // Kept so that later checks can show the panel returning to exactly this place.
    const float hiddenLeft = panel->WorldBounds().x;
    EXPECT_GE(hiddenLeft, 1280);  // off screen
    EXPECT_FALSE(dimmer->active);

    MainMenuSceneController::ToggleSettingsVisability();  // the lobby's settings button
    // Half of the animator's 0.5 duration, so the panel must be strictly between its hidden and
    // its open position.
    Run(0.25);
    EXPECT_LT(panel->WorldBounds().x, hiddenLeft);
    EXPECT_GT(panel->WorldBounds().x, 1280 - SettingsSliderController::kPanelWidth);
    // Brings the total to 0.75, well past the end of the slide; the left edge then rests at 1280 -
    // 440 = 840.
    Run(0.5);
    EXPECT_FLOAT_EQ(panel->WorldBounds().x, 1280 - SettingsSliderController::kPanelWidth);
    EXPECT_TRUE(settings.IsVisible());
    EXPECT_TRUE(dimmer->active);
    EXPECT_NEAR(dimmer->color.a, 0.6f, 0.01f);

    // Left of the panel the dimmer takes the tap.
    stage.PointerDown({200, 360});
    stage.PointerUp({200, 360});
    // No time has passed since the tap: the flag flips at once, and the slide and the fade follow
    // during the next Run.
    EXPECT_FALSE(settings.IsVisible());
    Run(0.6);
    EXPECT_FLOAT_EQ(panel->WorldBounds().x, hiddenLeft);
    EXPECT_FALSE(dimmer->active);  // switched off when its fade-out ended

    // The close button slides it out as well.
    settings.ToggleVisibility();
    Run(0.6);
    Tap("SettingsCloseButton");
    Run(0.6);
    EXPECT_FALSE(settings.IsVisible());
    EXPECT_FLOAT_EQ(panel->WorldBounds().x, hiddenLeft);
}

TEST_F(SettingsPanelTest, ASwitchShowsItsStateAndSlidesItsHandleToThatSide) {
    ToggleSwitch& toggle = *scene->Controller().vibrationSwitch;
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(toggle.handle->anchoredPosition.x, toggle.onHandlePosition);
    EXPECT_EQ(toggle.stateLabel->GetText(), "On");
    EXPECT_EQ(toggle.picture, toggle.onStateBackground);

    // Initialize puts this callback in place of the controller's handler, so the click below is
    // counted here and does not reach the stored preference.
    int calls = 0;
    bool reported = true;
    toggle.Initialize(true, [&](bool on) {
        ++calls;
        reported = on;
    });
    toggle.Click();
    // Exactly one call shows that the click reports once and that Initialize itself reports
    // nothing.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(reported);
    EXPECT_EQ(toggle.stateLabel->GetText(), "Off");
    EXPECT_EQ(toggle.picture, toggle.offStateBackground);
    // The label's text and the background have already changed, but the handle takes time: after
    // 0.15 it is still between its two ends, and after 0.35 in total it has arrived.
    Run(0.15);
    EXPECT_GT(toggle.handle->anchoredPosition.x, toggle.offHandlePosition);
    EXPECT_LT(toggle.handle->anchoredPosition.x, toggle.onHandlePosition);
    Run(0.2);
    EXPECT_FALSE(toggle.isAnimating);
    EXPECT_EQ(toggle.handle->anchoredPosition.x, toggle.offHandlePosition);
    EXPECT_EQ(toggle.stateLabel->anchoredPosition.x, toggle.offStateTextPosition);
}

// Each switch stores its preference and saves the record on the device.
TEST_F(SettingsPanelTest, EverySwitchStoresAndSavesItsPreference) {
    struct Case {
        const char* node;
        bool AppSettings::*field;
    };
    const Case cases[] = {{"SoundSwitch", &AppSettings::SoundState},
                          {"MusicSwitch", &AppSettings::MusicState},
                          {"VibrationSwitch", &AppSettings::VibrationState},
                          {"NotificationsSwitch", &AppSettings::NotificationState}};
    // The taps go to positions on the stage, so the panel has to be open and at rest before the
    // loop.
    scene->Controller().ToggleVisibility();
    Run(0.6);
    // The first tap turns the preference off and the second turns it on again. Both the record in
    // memory and the one read back from file are checked each time, so a change that was never
    // saved would fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        Tap(c.node);
        EXPECT_FALSE(Switches().*c.field);
        EXPECT_FALSE(GameInfoFileHandler::ReadFromFile().localSettings.appSettings.*c.field);
        Tap(c.node);
        EXPECT_TRUE(Switches().*c.field);
        EXPECT_TRUE(GameInfoFileHandler::ReadFromFile().localSettings.appSettings.*c.field);
    }
}

TEST_F(SettingsPanelTest, SoundOffFadesOutThePlayingEffectsAndPlaysNoNewOnes) {
    sounds->Play("long");
    Run(0.5);
    ASSERT_EQ(sounds->ActivePlayers(), 1u);
    scene->Controller().soundSwitch->Click();
    Run(0.5);
    EXPECT_EQ(sounds->ActivePlayers(), 0u);
    sounds->Play("tap");
    EXPECT_EQ(sounds->ActivePlayers(), 0u);
    // Still only the first sound: the "tap" played while sound was off never reached the audio
    // device, rather than starting and being cut short.
    EXPECT_EQ(audio.Plays().size(), 1u);

    scene->Controller().soundSwitch->Click();
    sounds->Play("tap");
    EXPECT_EQ(sounds->ActivePlayers(), 1u);
}

TEST_F(SettingsPanelTest, MusicOffFadesTheMusicOutAndOnFadesItBackIn) {
    // Starts the music and gives it time to reach its full volume of 0.5, the level that the fades
    // below are measured against.
    sounds->Setup();
    Run(0.5);
    ASSERT_FLOAT_EQ(audio.MusicVolume(), 0.5f);
    scene->Controller().musicSwitch->Click();
    // Early enough to catch the fade under way, with the volume strictly between 0 and 0.5. The
    // further 0.3 lets it finish, and by then the music has stopped rather than playing on
    // silently.
    Run(0.15);
    EXPECT_GT(audio.MusicVolume(), 0);
    EXPECT_LT(audio.MusicVolume(), 0.5f);
    Run(0.3);
    EXPECT_FALSE(sounds->MusicEnabled());
    EXPECT_FALSE(audio.IsMusicPlaying());

    scene->Controller().musicSwitch->Click();
    Run(0.5);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.5f);
}

// The rumble count goes 1, 1, 2: the call made while vibration is off adds nothing, and the one
// after switching it on again does.
TEST_F(SettingsPanelTest, VibrationOffStopsTheHapticTicks) {
    Utils::Vibrate();
    ASSERT_EQ(motor.rumbles.size(), 1u);
    scene->Controller().vibrationSwitch->Click();
    Utils::Vibrate();
    EXPECT_EQ(motor.rumbles.size(), 1u);
    scene->Controller().vibrationSwitch->Click();
    Utils::Vibrate();
    EXPECT_EQ(motor.rumbles.size(), 2u);
}

TEST_F(SettingsPanelTest, NotificationsOffCancelsTheWholeScheduleAndOnLaysItAgain) {
    notifications->SetupLocalNotifications();
    // The count is taken from the schedule itself instead of being fixed here. It must be above
    // zero, or the check for an empty list after switching off would prove nothing.
    const size_t scheduled = reminders.pending.size();
    ASSERT_GT(scheduled, 0u);
    scene->Controller().notificationSwitch->Click();
    EXPECT_TRUE(reminders.pending.empty());
    scene->Controller().notificationSwitch->Click();
    EXPECT_EQ(reminders.pending.size(), scheduled);
}

// Taps the real button instead of calling the action, so the click wiring is covered as well; the
// single tap must reach the handler exactly once.
TEST_F(SettingsPanelTest, RestorePurchasesAsksThePurchaseHandler) {
    scene->Controller().ToggleVisibility();
    Run(0.6);
    Tap("RestorePurchasesButton");
    EXPECT_EQ(restores, 1);
}

}  // namespace
}  // namespace orv
