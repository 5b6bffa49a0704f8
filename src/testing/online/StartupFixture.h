/*
 * SetUp puts recording doubles and a fixed clock into process-wide slots, Prepare builds the
 * objects of one run, and Launch loads the start-up scene. A test then moves simulated time with
 * Advance or AdvanceUntil, which settle cloud calls after each frame. Stop takes the run apart but
 * leaves the temporary folder and database, so a second Start within a test behaves like a
 * relaunch on the same device. TearDown stops the run and puts the shared state back for the next
 * test.
 */
#pragma once
// A fixture that runs the game's start-up on the headless runtime: the start-up scene over
// an embedded cloud (or another backend a test supplies) in a temporary folder, stub table,
// lobby and settings scenes, recording alerts, URL opener and object-store uploads. Cloud
// calls take no simulated time: after every frame the fixture lets pending calls land.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "online/BackendHandler.h"
#include "online/ConnectivityManager.h"
#include "online/GameManagerBundle.h"
#include "online/IObjectStoreUpload.h"
#include "online/MigrationHandler.h"
#include "online/SplashSceneController.h"
#include "online/StartupServices.h"
#include "platform/files/DataDirectory.h"
#include "platform/native/LegacyGameInfoFile.h"
#include "platform/native/RecordingNativeAlert.h"
#include "platform/native/RecordingUrlOpener.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/Runtime.h"
#include "platform/time/Clock.h"
#include "platform/ui/PictureRegistry.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Stage.h"
#include "platform/ui/UiTestDoubles.h"
#include "playerdata/Collaborators.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"
#include "server/GameService.h"
#include "server/embedded/EmbeddedCloud.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace orv::testing {

// A scene with one empty canvas.
class StubScene : public platform::ui::Scene {
public:
    StubScene(platform::ui::Stage& stage, const std::string& name) : Scene(stage, name) { AddCanvas(name + "Canvas"); }
};

// Keeps what it is handed in order of arrival and answers at once, without any network traffic.
struct RecordingUploader : IObjectStoreUpload {
    struct Upload {
        std::string bytes;
        PresignedUpload upload;
    };
    std::vector<Upload> uploads;
    std::vector<PresignedUpload> logArchives;
    // The result of both kinds of upload. When false, an upload is still recorded before it
    // reports failure.
    bool accept = true;

    platform::Task<bool> UploadBytes(std::string bytes, PresignedUpload upload) override {
        uploads.push_back({std::move(bytes), std::move(upload)});
        co_return accept;
    }
    platform::Task<bool> UploadLogArchive(PresignedUpload upload) override {
        logArchives.push_back(std::move(upload));
        co_return accept;
    }
};

class StartupTest : public ::testing::Test {
protected:
    static constexpr const char* kUploadKeyId = "test-key-id";
    static constexpr const char* kUploadSecret = "test-secret";
    static constexpr const char* kUploadBucket = "orvanta-logs";
    // The fixed clock's value, so results that depend on the time are the same in every run.
    static constexpr int64_t kNow = 1766000000;

    void SetUp() override {
        platform::Log::SetStderrEnabled(false);
        // The same "data" folder that the preferences and the legacy game info file live in.
        platform::DataDirectory::Set(dir.Path() / "data");
        platform::Clock::SetFixed(kNow);
        platform::NativeAlert::SetShared(&alerts);
        platform::UrlOpener::SetShared(&urls);
        platform::ui::Screen::SetSize(1280, 720);
        for (const char* name : {"GamePlayScene", "MenuScene", "SettingsSliderScene"}) {
            // Captures the pointer by value; it points to a string literal, so it stays valid when
            // a scene is created long after the loop.
            scenes.Register(name, [name](platform::ui::Stage& s) { return std::make_unique<StubScene>(s, name); });
        }
        // Counts how often the event fires, so a test can tell a repeated load from a single one.
        loaded = EventManager::OnLoginDataLoaded.Subscribe(this, [this] { ++loginDataLoaded; });
    }

    void TearDown() override {
        // The run ends first, so whatever scenes and managers do while they are destroyed still
        // meets the doubles and the fixed clock.
        Stop();
        loaded.Reset();
        EventManager::ClearAll();
        platform::NativeAlert::SetShared(nullptr);
        platform::UrlOpener::SetShared(nullptr);
        Collaborators::Shared() = Collaborators{};
        platform::Clock::UseSystemTime();
        // Static members outlive the fixture; without these lines a value changed by one test
        // would reach the next test in the same process.
        DataManager::LastGlobalJackpotClaimTime = 0;
        DataManager::EpicJackpotStartOffset = 432000;
        DataManager::EpicJackpotDuration = 172800;
        platform::Log::SetStderrEnabled(true);
    }

    server::ServerSettings Settings() const {
        server::ServerSettings settings;
        settings.uploadAccessKeyId = kUploadKeyId;
        settings.uploadSecretAccessKey = kUploadSecret;
        settings.uploadBucket = kUploadBucket;
        return settings;
    }

    // The cloud of a run; by default the embedded one over the test's database.
    virtual std::unique_ptr<platform::CloudService> MakeCloud(platform::Preferences& preferences) {
        // `database` and `remoteConfig` are read here, so a test must set them before Prepare().
        // The database path is the same for each run of a test, which is how stored data survives
        // Stop().
        return std::make_unique<platform::EmbeddedCloud>(
            preferences, platform::EmbeddedCloudOptions{.database = database, .remoteConfig = remoteConfig,
                                                        .settings = Settings()});
    }

    // Needs Prepare() first. Throws std::bad_cast when an overridden MakeCloud supplied another
    // kind of cloud.
    platform::EmbeddedCloud& Embedded() { return dynamic_cast<platform::EmbeddedCloud&>(*cloud); }

    // The device and cloud of one run; the start-up scene starts with Launch().
    void Prepare() {
        // Built in order of dependence: the cloud is made from the preferences, connectivity from
        // the cloud, and the services from these and the migration handler. Stop() releases them
        // the other way round.
        preferences = std::make_unique<platform::Preferences>(dir.Path() / "data" / "preferences.json");
        cloud = MakeCloud(*preferences);
        connectivity = std::make_unique<ConnectivityManager>(*cloud);
        migration = std::make_unique<MigrationHandler>(legacy);
        // A plain pointer to a fixture member, which outlives the handler.
        migration->uploader = &uploader;
        migration->deviceId = "test-device";
        // `managers` is still empty at this point. A unique_ptr cannot be copied, so the services
        // refer to the fixture's own pointer, and a bundle placed there is released by Stop().
        services = std::make_unique<StartupServices>(StartupServices{.cloud = *cloud,
                                                                     .preferences = *preferences,
                                                                     .scenes = scenes,
                                                                     .connectivity = *connectivity,
                                                                     .migrationHandler = *migration,
                                                                     .deviceId = "test-device",
                                                                     .managers = managers});
        SplashSceneController::RegisterScenes(*services);
    }
    // Separate from Prepare() so a test can change the cloud, preferences or services before
    // start-up begins.
    void Launch() { scenes.LoadScene(SplashSceneController::kSceneName); }
    void Start() {
        Prepare();
        Launch();
    }

    // Ends the run as the process ending would.
    void Stop() {
        // Scenes go before the managers and services they may use, and those before the cloud and
        // preferences beneath them. TearDown calls this even when a test already has; resetting an
        // empty pointer does nothing.
        scenes.UnloadAll();
        scenes.ReleaseUnloaded();
        managers.reset();
        services.reset();
        migration.reset();
        connectivity.reset();
        cloud.reset();
        preferences.reset();
    }

    // Frames of no time until no cloud call is pending and their results have landed.
    void Settle() {
        // Measured in real time, because the platform clock is fixed. When the 20 seconds run out
        // the function just returns, even with calls pending.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Counts frames in a row that end with no pending call. One is not enough: a result
        // landing in that frame may start another call, which sets the count back to 0.
        int quiet = 0;
        while (quiet < 2 && std::chrono::steady_clock::now() < deadline) {
            // A step of 0 runs the frame's work without moving simulated time, so timers in the
            // scene are not brought forward.
            runtime.Step(0);
            scenes.ReleaseUnloaded();
            if (cloud && cloud->PendingCalls() > 0) {
                quiet = 0;
                // Gives the pending call some real time to finish instead of spinning.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            } else {
                ++quiet;
            }
        }
    }

    // Runs frames of `frame` seconds, each followed by Settle, for `seconds`.
    void Advance(double seconds, double frame = 0.05) {
        // Adding 0.05 repeatedly rounds, and a sum a hair below `seconds` would cost an extra
        // frame; the margin prevents that. Advance(0.2) runs four frames, and Advance(0) none.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            runtime.Step(frame);
            Settle();
        }
    }

    // Advances until `done` holds; false when `maxSeconds` passed first.
    bool AdvanceUntil(const std::function<bool()>& done, double maxSeconds, double frame = 0.05) {
        // Lets work already under way finish first, so a condition it fulfils is met without any
        // simulated time passing.
        Settle();
        for (double t = 0; !done(); t += frame) {
            // `done` is checked before the limit, so success in the last frame still counts. With
            // a limit of 1 and frames of 0.5, frames run at t = 0, 0.5 and 1, and t = 1.5 gives
            // false.
            if (t > maxSeconds) return false;
            runtime.Step(frame);
            Settle();
        }
        return true;
    }

    SplashSceneController* Splash() {
        return scenes.LoadedAs<SplashSceneController>(SplashSceneController::kSceneName);
    }
    GameInfo& Data() { return DataManager::Instance().Data; }
    // What the cloud database holds for the signed-in player.
    platform::Json StoredItems() {
        // Opens a service of its own on the database file, so the answer comes from what was
        // stored and not from the client's copy in memory. The cloud must exist, as it supplies
        // the player id.
        server::GameServiceOptions options;
        options.database = database;
        return server::GameService(options).LoadItems(cloud->PlayerId());
    }

    // Declared first because `database` and `legacy` take their paths from it; it is also
    // destroyed last, after everything that may hold files in the folder.
    TempDir dir;
    LogCapture log;
    platform::RecordingNativeAlert alerts;
    platform::RecordingUrlOpener urls;
    platform::Runtime runtime;
    platform::ui::testing::FixedFonts fonts;
    platform::ui::PictureRegistry pictures;
    // Must follow `pictures` and `fonts` and precede `scenes`, since members are initialised in
    // order of declaration.
    platform::ui::Stage stage{pictures, &fonts};
    platform::ui::SceneManager scenes{stage};
    std::filesystem::path database = dir.Path() / "cloud.db";
    std::optional<platform::Json> remoteConfig;
    platform::LegacyGameInfoFile legacy{dir.Path() / "data" / platform::LegacyGameInfoStore::fileName};
    RecordingUploader uploader;

    // The objects of one run, empty before Prepare() and after Stop().
    std::unique_ptr<platform::Preferences> preferences;
    std::unique_ptr<platform::CloudService> cloud;
    std::unique_ptr<ConnectivityManager> connectivity;
    std::unique_ptr<MigrationHandler> migration;
    std::unique_ptr<GameManagerBundle> managers;
    std::unique_ptr<StartupServices> services;
    int loginDataLoaded = 0;
    EventSubscription loaded;
};

}  // namespace orv::testing
