#pragma once
#include <memory>
#include <string>

#include "gameui/RecordingHaptics.h"
#include "gameui/SoundManager.h"
#include "gameui/Vibrator.h"
#include "lobby/SettingsSliderScene.h"
#include "platform/audio/HeadlessAudioPlayer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/native/RecordingProcessRunner.h"
#include "platform/native/RecordingUrlOpener.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/RecordingLocalNotifications.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/UiTestDoubles.h"
#include "playerdata/GameManager.h"
#include "telemetry/NotificationManager.h"
#include "testing/playerdata/FakeCollaborators.h"

namespace orv::testing {

// The settings scene over a data manager, the real sound manager on silent audio, a
// recording motor, notification service, URL opener and process runner, and a game
// manager that holds the real notification manager.
class SettingsTest : public PlayerDataTest {
protected:
    static constexpr const char* kStorePrefix = "https://store.example/app?id=";
    static constexpr const char* kSupport = "help@example.org";

    void SetUp() override {
        PlayerDataTest::SetUp();
        platform::ui::Screen::SetSize(1280, 720);
        // The shared doubles are in place before the scene loads, so whatever it reaches through
        // them is recorded from the start.
        platform::UrlOpener::SetShared(&urls);
        platform::ProcessRunner::SetShared(&processes);
        Vibrator::SetDevice(&motor);
        audio.AddClip("long", platform::SoundSynth::Make("music"));
        audio.AddClip("music", platform::SoundSynth::Make("music"));
        sounds = std::make_unique<SoundManager>(runtime, audio);
        notifications = std::make_unique<NotificationManager>(reminders);
        // A borrowed pointer: the fixture keeps ownership of the notification manager.
        game.notificationManager = notifications.get();
        scenes.Register(SettingsSliderScene::kName, [this](platform::ui::Stage& s) {
            // The callbacks capture the fixture, so a test can change `online` after loading and
            // the next check sees it. formatCents writes tens and units separately to keep a
            // leading zero: 1205 gives "12.05".
            SettingsServices services{
                .runtime = runtime,
                .stage = s,
                .pictures = pictures,
                .renderer = nullptr,
                .appVersion = kVersion,
                .versionText = std::string(kVersion) + "(77)",
                .deviceModel = "Test Rig",
                .supportAddress = kSupport,
                .storePageUrlPrefix = kStorePrefix,
                .playerId = [] { return std::string("player-1"); },
                .restorePurchases = [this] { ++restores; },
                .checkConnection = [this] { return online; },
                .formatCents = [](uint64_t c) { return std::to_string(c / 100) + "." + std::to_string(c % 100 / 10) + std::to_string(c % 10); }};
            return std::make_unique<SettingsSliderScene>(s, std::move(services));
        });
        // The cast relies on the factory registered above under the same name.
        scene = static_cast<SettingsSliderScene*>(scenes.LoadScene(SettingsSliderScene::kName));
        // One frame lays the scene out, so that node centres are usable for the first Tap.
        Frames(1);
    }
    void TearDown() override {
        // The scene goes before the managers and doubles it was built over.
        scenes.UnloadAll();
        scenes.ReleaseUnloaded();
        sounds.reset();
        notifications.reset();
        Vibrator::SetDevice(nullptr);
        platform::ProcessRunner::SetShared(nullptr);
        platform::UrlOpener::SetShared(nullptr);
        // A static count would otherwise carry over into the next test.
        DataManager::currentSessionDrawCount = 0;
        PlayerDataTest::TearDown();
    }
    // Frames of 1/60 s over the runtime and the stage, laid out.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(1.0 / 60);
            stage.Update(1.0f / 60, 1.0f / 60);
            // Layout comes last, so positions include what this frame's updates changed.
            stage.Layout();
        }
    }
    // A tap at the node's centre, as a player's finger (it must be visible and on top).
    void Tap(const std::string& name) {
        platform::ui::Node* node = stage.Find(name);
        // A failed assertion leaves only Tap; the calling test goes on.
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(node->ActiveInHierarchy()) << name;
        stage.PointerDown(node->WorldCenter());
        stage.PointerUp(node->WorldCenter());
    }
    AppSettings& Switches() { return Data().localSettings.appSettings; }

    // Declaration order matters: the stage is built from `pictures` and `fonts`, and `scenes` from
    // the stage, so each outlives its user.
    platform::Runtime runtime;
    platform::ui::testing::FixedFonts fonts;
    platform::ui::PictureRegistry pictures;
    platform::ui::Stage stage{pictures, &fonts};
    platform::ui::SceneManager scenes{stage};
    platform::HeadlessAudioPlayer audio{[this] { return runtime.UnscaledTime(); }};
    RecordingHaptics motor;
    platform::RecordingLocalNotifications reminders;
    platform::RecordingUrlOpener urls;
    platform::RecordingProcessRunner processes;
    GameManager game;
    std::unique_ptr<SoundManager> sounds;
    std::unique_ptr<NotificationManager> notifications;
    // Not owned; it is no longer valid once TearDown has unloaded the scenes.
    SettingsSliderScene* scene = nullptr;
    int restores = 0;
    bool online = true;
};

}  // namespace orv::testing
