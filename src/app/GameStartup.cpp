/*
 * Prepares everything the start-up scene needs and hands control to it. The constructor picks the
 * cloud backend, gathers it and the other parts into one StartupServices and registers the scenes;
 * Start merely loads the first. From then on the scene drives the work, and Ready and Settled read
 * its progress from managers_ and from which scenes are loaded.
 */
#include "app/GameStartup.h"

#include <random>

#include "app/DebugTools.h"
#include "online/SplashSceneController.h"
#include "online/UnsupportedVersionSceneController.h"
#include "platform/cloud/HttpCloud.h"
#include "platform/files/DataDirectory.h"
#include "platform/native/LegacyGameInfoStore.h"
#include "rewards/AdjoeHandler.h"
#include "server/embedded/EmbeddedCloud.h"
#include "telemetry/AttributionHandler.h"
#include "telemetry/PushMessagingHandler.h"

namespace orv {

namespace {

std::unique_ptr<platform::CloudService> MakeCloud(platform::Preferences& preferences, const CloudChoice& choice) {
    if (!choice.cloudUrl.empty()) {
        return std::make_unique<platform::HttpCloud>(preferences, platform::HttpCloudOptions{
                                                          .baseUrl = choice.cloudUrl,
                                                          .allowCleartextRemote = choice.allowPlainHttp});
    }
    platform::EmbeddedCloudOptions options;
    // The debug menu's bonus-timer reset moves LastRewardTime back, and its deck is the only way
    // to deal a royal on purpose: a debug-menu build's own backend takes both.
    options.settings.acceptLowerServerValues = DebugTools::Enabled() ? 1 : 0;
    options.settings.jackpotDebugDeals = DebugTools::Enabled() ? 1 : 0;
    auto embedded = std::make_unique<platform::EmbeddedCloud>(preferences, std::move(options));
    // Switched off before the backend is handed out, so the members built on it start without a
    // network.
    if (choice.offline) embedded->SetNetworkAvailable(false);
    return embedded;
}

// A random identifier of this installation, kept in the preferences.
std::string DeviceId(platform::Preferences& preferences) {
    // A stored identifier is returned unchanged, which keeps it the same from one launch to the
    // next.
    constexpr const char* kKey = "DeviceUniqueIdentifier";
    if (preferences.HasKey(kKey)) return preferences.GetString(kKey);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Not the shared generator: a seeded run must deal the same cards on a fresh folder.
    std::random_device device;
    // Gives 32 hex digits, 128 bits. A draw of 26, for example, leaves 26 % 16 = 10 and adds 'a'.
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    preferences.SetString(kKey, id);
    // Saved at once, so a run that ends early does not leave the next one to make a different
    // identifier.
    preferences.Save();
    return id;
}

}  // namespace

// The initialisers follow the member order in the header, and later ones use earlier ones.
// services_ refers to managers_ while it is still null; the start-up scene fills it in, and Ready
// sees it there.
GameStartup::GameStartup(AppServices& services, platform::Preferences& preferences, const CloudChoice& choice,
                         std::function<void(GameManagerBundle&)> onManagersCreated)
    : app_(services),
      cloud_(MakeCloud(preferences, choice)),
      connectivity_(std::make_unique<ConnectivityManager>(*cloud_)),
      diagnostics_(platform::DataDirectory::Ensure()),
      migration_(platform::LegacyGameInfoStore::Shared()),
      services_(StartupServices{.cloud = *cloud_,
                                .preferences = preferences,
                                .scenes = services.scenes,
                                .connectivity = *connectivity_,
                                .migrationHandler = migration_,
                                .deviceId = DeviceId(preferences),
                                .managers = managers_,
                                .onManagersCreated = std::move(onManagersCreated)}) {
    diagnostics_.ConnectServices(*cloud_);
    // These two hooks are only stored here and do their work when the start-up calls them.
    services_.initPushMessaging = [this] { diagnostics_.Push().Initialize(); };
    services_.initAttribution = [this] {
        diagnostics_.Attribution().Init();
        // tasks_ is the last member and so is destroyed first, before the diagnostics and the
        // cloud this upload uses.
        tasks_.Start(diagnostics_.SendCrashReports(*cloud_), "crash reports");
    };
    AdjoeHandler::deviceIdentifier = services_.deviceId;
    migration_.uploader = &upload_;
    migration_.deviceId = services_.deviceId;
    // After the hooks are set, so the scenes get a complete set of services.
    SplashSceneController::RegisterScenes(services_);
}

// Scenes go before the managers they use, and the managers before the cloud, which is a member and
// outlives this body.
GameStartup::~GameStartup() {
    app_.scenes.UnloadAll();
    app_.scenes.ReleaseUnloaded();
    managers_.reset();
}

void GameStartup::Start() { app_.scenes.LoadScene(SplashSceneController::kSceneName); }

// All three must hold. A downloaded configuration is not enough while the start-up scene is still
// loaded, as its remaining steps are not done; null managers_ ends the test early.
bool GameStartup::Ready() const {
    return managers_ && managers_->backendHandler.remoteConfigDownloaded() &&
           app_.scenes.Loaded(SplashSceneController::kSceneName) == nullptr;
}

bool GameStartup::Settled() const {
    if (Ready() || app_.scenes.Loaded(UnsupportedVersionSceneController::kSceneName)) return true;
    const auto* splash = app_.scenes.LoadedAs<SplashSceneController>(SplashSceneController::kSceneName);
    // If the start is not ready and no start-up scene is loaded, the pointer is null and the
    // answer is false.
    return splash && splash->OfflinePopUpShown();
}

}  // namespace orv
