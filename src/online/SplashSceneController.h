#pragma once
#include <memory>
#include <optional>

#include "online/StartupServices.h"
#include "platform/cloud/CloudException.h"
#include "platform/runtime/CompletionSource.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/TaskScope.h"
#include "platform/ui/Scene.h"
#include "playerdata/EventSubscription.h"

namespace orv::platform::ui {
class Image;
class Text;
}  // namespace orv::platform::ui

namespace orv {

class OfflinePopUp;

// The start-up scene: checks connectivity (waiting behind the offline popup while there is
// none), starts the push-messaging SDK, runs the legacy-data check, creates the managers,
// signs in and loads the player data, then loads the table scene with the lobby and the
// settings on top. Its progress bar follows the steps.
class SplashSceneController : public platform::ui::Scene {
public:
    static constexpr const char* kSceneName = "SplashScene";
    static constexpr const char* kDefaultTableScene = "GamePlayScene";
    // Seconds between test writes while the data folder refuses them at start.
    static constexpr double kDiskRetrySeconds = 2;

    // Registers this scene and the unsupported-version scene with `services.scenes`;
    // `services` must outlive them. Loading kSceneName starts the game.
    static void RegisterScenes(StartupServices& services);

    SplashSceneController(platform::ui::Stage& stage, StartupServices& services);
    ~SplashSceneController() override;

    float Progress() const;
    bool OfflinePopUpShown() const;

    bool _migrationHappened = false;

private:
    struct LoginResult {
        bool success = false;
        std::optional<platform::CloudException> failure;
    };

    platform::Task<void> Run();
    // Shows the offline popup until ConnectionStatusChange reports online.
    platform::Task<void> WaitForConnectivity();
    platform::Task<LoginResult> PerformLogin();
    void CreateManagers();
    void ProceedToGame();
    void SetProgress(float value);

    StartupServices& services_;
    platform::ui::Image* progressFill_ = nullptr;
    platform::ui::Text* status_ = nullptr;
    OfflinePopUp* offlinePopUp_ = nullptr;
    std::optional<platform::CompletionSource<bool>> connectionChange_;
    EventSubscription connectionSubscription_;
    // Lets a late login completion see that the scene is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    platform::TaskScope tasks_;
};

}  // namespace orv
