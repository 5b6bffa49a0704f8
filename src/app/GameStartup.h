#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/AppCore.h"
#include "online/ConnectivityManager.h"
#include "online/GameManagerBundle.h"
#include "online/MigrationHandler.h"
#include "online/ObjectStoreUpload.h"
#include "online/StartupServices.h"
#include "platform/cloud/CloudService.h"
#include "platform/prefs/Preferences.h"
#include "platform/runtime/TaskScope.h"
#include "telemetry/Diagnostics.h"

namespace orv {

// Which backend the game talks to.
struct CloudChoice {
    // Empty: the embedded backend over the data folder; else an orvanta-cloud server.
    std::string cloudUrl;
    // Embedded backend only: start with its network switch off.
    bool offline = false;
    // The server may be plain http to another machine.
    bool allowPlainHttp = false;
};

// The start-up of the game: the cloud, the daily log files, crash reports and analytics sinks,
// connectivity, the legacy migration with its uploads, and the start-up scene, which creates the long-lived managers, signs in and loads the
// table with the lobby and settings on top.
class GameStartup {
public:
    GameStartup(AppServices& services, platform::Preferences& preferences, const CloudChoice& choice,
                std::function<void(GameManagerBundle&)> onManagersCreated);
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // Loads the start-up scene.
    void Start();
    // Signed in, the player's data loaded and the table loaded.
    bool Ready() const;
    // Ready, or waiting where only the player or the network moves it on: behind the offline
    // popup or on the update screen.
    bool Settled() const;
    platform::CloudService& Cloud() { return *cloud_; }

private:
    AppServices& app_;
    std::unique_ptr<platform::CloudService> cloud_;
    std::unique_ptr<ConnectivityManager> connectivity_;
    // After the cloud: its sinks report to it.
    Diagnostics diagnostics_;
    MigrationHandler migration_;
    ObjectStoreUpload upload_{diagnostics_.Uploader()};
    std::unique_ptr<GameManagerBundle> managers_;
    StartupServices services_;
    platform::TaskScope tasks_;
};

}  // namespace orv
