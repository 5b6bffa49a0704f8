#pragma once
#include <functional>
#include <memory>
#include <string>

namespace orv::platform {
class CloudService;
class Preferences;
namespace ui {
class SceneManager;
}
}  // namespace orv::platform

namespace orv {

class ConnectivityManager;
class GameManagerBundle;
class MigrationHandler;

// What the start-up scene works with; everything here lives for the whole run.
struct StartupServices {
    platform::CloudService& cloud;
    platform::Preferences& preferences;
    platform::ui::SceneManager& scenes;
    ConnectivityManager& connectivity;
    MigrationHandler& migrationHandler;
    // The device's identifier, for the logs.
    std::string deviceId;
    // Created by the start-up, once per run.
    std::unique_ptr<GameManagerBundle>& managers;
    // Runs once, right after the managers were created (the app adds its own).
    std::function<void(GameManagerBundle&)> onManagersCreated{};
    // The push-messaging and crash-reporting SDK, and the attribution SDK; absent: none.
    std::function<void()> initPushMessaging{};
    std::function<void()> initAttribution{};
};

}  // namespace orv
