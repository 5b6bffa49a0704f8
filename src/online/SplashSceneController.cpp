/*
 * Draws the splash screen and drives the start-up as one coroutine, Run(), which the constructor
 * starts. A successful sign-in loads the game scenes from inside the login callback; a
 * connectivity failure waits offline and repeats the sequence from the push-messaging step; other
 * failures show an alert and repeat only the sign-in. Connection events reach the coroutine
 * through connectionChange_, which is filled only while WaitForConnectivity() waits. The managers
 * must exist before the login starts, and alive_ keeps a late login callback away from a destroyed
 * scene.
 */
#include "online/SplashSceneController.h"

#include <string>

#include "gameui/LayerOrder.h"
#include "gameui/Theme.h"
#include "online/BackendHandler.h"
#include "online/ConnectivityManager.h"
#include "online/GameManagerBundle.h"
#include "online/MigrationHandler.h"
#include "online/OfflinePopUp.h"
#include "online/UnsupportedVersionSceneController.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/WriteHealth.h"
#include "platform/log/Log.h"
#include "platform/native/NativeAlert.h"
#include "platform/runtime/WaitAwaiter.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneManager.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"
#include "playerdata/GameManager.h"

namespace orv {

using namespace platform::ui;
using platform::Log;

void SplashSceneController::RegisterScenes(StartupServices& services) {
    services.scenes.Register(kSceneName, [&services](Stage& stage) {
        return std::make_unique<SplashSceneController>(stage, services);
    });
    services.scenes.Register(UnsupportedVersionSceneController::kSceneName, [](Stage& stage) {
        return std::make_unique<UnsupportedVersionSceneController>(stage);
    });
}

SplashSceneController::SplashSceneController(Stage& stage, StartupServices& services)
    : Scene(stage, kSceneName), services_(services) {
    Canvas& canvas = AddCanvas("SplashCanvas", LayerOrder::kSplash);
    canvas.referenceSize = {1280, 720};
    canvas.expand = true;
    // The lobby's look: its violet backdrop, gold title and white lettering.
    Theme::AddBackdrop(canvas, "SplashBackdrop");

    Node& frame = canvas.Add<Node>("SplashFrame");
    // The children are placed in this fixed 1280 by 720 frame, measured from its top: title 210 to
    // 320, tagline from 322, bar 480 to 510, status from 522.
    frame.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    Text& title = frame.Add<Text>("SplashTitle", "ORVANTA", 84);
    title.bold = true;
    title.color = Theme::kGold;
    title.hAlign = Text::HAlign::Center;
    title.vAlign = Text::VAlign::Middle;
    title.Place({0.5f, 0}, {0.5f, 0}, {0, 210}, {900, 110});
    Text& tagline = frame.Add<Text>("SplashTagline", "Video Poker", 30);
    tagline.bold = true;
    tagline.color = Color::White().WithAlpha(0.78f);
    tagline.hAlign = Text::HAlign::Center;
    tagline.vAlign = Text::VAlign::Middle;
    tagline.Place({0.5f, 0}, {0.5f, 0}, {0, 322}, {900, 40});

    Image& back = frame.Add<Image>("SplashProgressBack", "ProgressBar_Back");
    back.type = Image::Type::Sliced;
    back.Place({0.5f, 0}, {0.5f, 0}, {0, 480}, {560, 30});
    progressFill_ = &back.Add<Image>("SplashProgressFill", "ProgressBar_Fill");
    progressFill_->type = Image::Type::Sliced;
    progressFill_->Stretch();
    status_ = &frame.Add<Text>("SplashStatus", "", 20);
    status_->color = Color::FromBytes(214, 200, 240);
    status_->hAlign = Text::HAlign::Center;
    status_->vAlign = Text::VAlign::Middle;
    status_->Place({0.5f, 0}, {0.5f, 0}, {0, 522}, {900, 30});

    Canvas& popupCanvas = AddCanvas("OfflinePopUpCanvas", LayerOrder::kSplashOffline);
    popupCanvas.referenceSize = {1280, 720};
    popupCanvas.expand = true;
    popupCanvas.modal = true;
    popupCanvas.Hide();
    // The popup's own Start() is not called here, so it does not react to events itself;
    // WaitForConnectivity() opens and closes it together with its canvas.
    offlinePopUp_ = &popupCanvas.Add<OfflinePopUp>();

    connectionSubscription_ = EventManager::OnConnectionStatusChange.Subscribe(this, [this](bool connected) {
        // Reports that arrive while nobody waits are dropped.
        if (connectionChange_) connectionChange_->SetResult(connected);
    });
    // Started last, because Run() uses the progress bar, the status text and the popup canvas
    // built above.
    tasks_.Start(Run(), "SplashSceneController.Start");
}

// The login callback owns a share of the flag, so it can still read false after this object is
// gone.
SplashSceneController::~SplashSceneController() {
    *alive_ = false;
    tasks_.CancelAll();
}

float SplashSceneController::Progress() const { return progressFill_->fillAmount; }

// Both must hold: the popup sits on its own canvas, which is hidden outside a wait.
bool SplashSceneController::OfflinePopUpShown() const {
    const Canvas* canvas = FindCanvas("OfflinePopUpCanvas");
    return canvas && canvas->shown && offlinePopUp_->isShowing;
}

void SplashSceneController::SetProgress(float value) {
    progressFill_->fillAmount = value;
    if (status_) {
        // The bounds are strict at the upper end: 0.1 and 0.2 read "Preparing...", while exactly
        // 0.5 already reads "Signing in...".
        status_->SetText(value <= 0     ? "Connecting..."
                         : value < 0.5f ? "Preparing..."
                         : value < 1    ? "Signing in..."
                                        : "Welcome!");
    }
}

platform::Task<void> SplashSceneController::Run() {
    Log::Line(std::string(65, '-'));
    if (services_.initPushMessaging == nullptr) Log::Line("[SplashSceneController] No push-messaging SDK on this platform");
    Log::Line("[SplashSceneController] Start " + services_.deviceId);
    SetProgress(0);
    // Nothing can be kept while the data folder refuses writes: the game's notice tells the
    // player why, and the start goes on once a test write succeeds.
    while (const auto failure = platform::WriteHealth::Probe(platform::DataDirectory::Get())) {
        Log::Warning("[SplashSceneController] The data folder cannot be written: " +
                     platform::WriteHealth::Reason(failure->error));
        co_await platform::Wait(kDiskRetrySeconds);
    }
    // Placed before the loop, so an offline start reaches neither the push-messaging SDK nor the
    // managers until a connection is reported.
    if (!ConnectivityManager::CheckInternetConnectionManualy()) co_await WaitForConnectivity();
    while (true) {
        Log::Line("[SplashSceneController] Push messaging initialisation");
        if (services_.initPushMessaging) services_.initPushMessaging();
        SetProgress(0.1f);
        Log::Line("[SplashSceneController] Push messaging initialised");

        // The first callback records whether a migration took place; the second lets the migration
        // create the managers itself. PerformLogin() skips CreateManagers() when the flag is set,
        // so it relies on the second callback having run by then.
        services_.migrationHandler.MigrateIfNeeded([this](bool happened) { _migrationHappened = happened; },
                                                   [this] { CreateManagers(); });
        SetProgress(0.2f);

        bool offline = false;
        while (!offline) {
            const LoginResult result = co_await PerformLogin();
            // ProceedToGame() has already run in the login callback and replaced this scene, so no
            // member may be touched here.
            if (result.success) co_return;
            SetProgress(0);
            Log::Error("[BackendHandler] Failed to login");
            if (result.failure && result.failure->IsConnectivityFailure()) {
                offline = true;
                break;
            }
            // The alert handler holds a copy that shares its result with this one, so the press
            // resumes the co_await below. The next attempt follows three seconds after the press.
            platform::CompletionSource<void> pressed;
            GameManager::ShowAlert("Unknown Error", "Please try check your internet or try again later", false,
                                   [pressed] { pressed.SetResult(); }, [] {});
            co_await pressed;
            co_await platform::Wait(3);
        }
        // The sign-in met no connection: offline until the connectivity poll sees it back.
        services_.connectivity.HandleState(false);
        co_await WaitForConnectivity();
    }
}

platform::Task<void> SplashSceneController::WaitForConnectivity() {
    Canvas* canvas = FindCanvas("OfflinePopUpCanvas");
    canvas->Show();
    offlinePopUp_->Show(true);
    while (true) {
        // A fresh source for each report, since one source carries one result. A report of false
        // only starts another round; true ends the wait.
        connectionChange_.emplace();
        const bool connected = co_await *connectionChange_;
        connectionChange_.reset();
        if (connected) break;
    }
    offlinePopUp_->InstantlyClose();
    canvas->Hide();
}

void SplashSceneController::CreateManagers() {
    // Reached from the migration callback, from PerformLogin() and again on retries; returning
    // early keeps the first bundle and runs onManagersCreated once.
    if (services_.managers) return;
    services_.managers = std::make_unique<GameManagerBundle>(services_.cloud, services_.preferences, services_.scenes,
                                                             services_.migrationHandler);
    if (services_.onManagersCreated) services_.onManagersCreated(*services_.managers);
}

// Turns the callback-style login into an awaitable result. Without a migration it first makes sure
// the managers exist and reads the local game data.
platform::Task<SplashSceneController::LoginResult> SplashSceneController::PerformLogin() {
    if (!_migrationHappened) {
        SetProgress(0.5f);
        Log::Line("[SplashSceneController] InitializeGameManagerAndPerformRegularLogin");
        CreateManagers();
        Log::Line("[SplashSceneController] ReadGameLocalData");
        DataManager::Instance().ReadGameLocalData();
    }
    Log::Line("[SplashSceneController] PerformLogin");
    platform::CompletionSource<LoginResult> outcome;
    // The login runs in the backend client: it outlives this scene, which the table
    // replaces from inside the completion.
    services_.managers->backendHandler.StartLogin(
        [this, alive = alive_, outcome](bool success, std::optional<platform::CloudException> failure) {
            // Checked before anything touches this. The result stays unset then, as the destructor
            // has cancelled the waiting coroutine.
            if (!*alive) return;
            // May destroy this scene, so the next line uses only the captured outcome.
            if (success) ProceedToGame();
            outcome.SetResult(LoginResult{success, std::move(failure)});
        },
        _migrationHappened);
    co_return co_await outcome;
}

void SplashSceneController::ProceedToGame() {
    if (services_.initAttribution) services_.initAttribution();
    SetProgress(1);
    Log::Line("[SplashSceneController] Proceeding to game");
    const std::string& configured = DataManager::Instance().Data.remoteConfigData.GamePlaySceneName;
    // Held as a local because the first load replaces this scene, and services_ must not be read
    // after that.
    platform::ui::SceneManager& scenes = services_.scenes;
    // The single load must come first, as it replaces what is loaded; the other two are then added
    // on top. A configured name that the build lacks falls back to kDefaultTableScene.
    scenes.LoadScene(scenes.IsInBuild(configured) ? configured : kDefaultTableScene, LoadSceneMode::Single);
    scenes.LoadScene("MenuScene", LoadSceneMode::Additive);
    scenes.LoadScene("SettingsSliderScene", LoadSceneMode::Additive);
}

}  // namespace orv
