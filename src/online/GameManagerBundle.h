#pragma once
#include "online/BackendHandler.h"
#include "online/LoginManager.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameManager.h"

namespace orv::platform {
class CloudService;
class Preferences;
namespace ui {
class SceneManager;
}
}  // namespace orv::platform

namespace orv {

class MigrationHandler;

// The long-lived managers the start-up creates once per run: the data manager, the game
// manager, and the backend client with its sign-in. They register in their shared slots
// and leave them when the bundle goes away.
class GameManagerBundle {
public:
    GameManagerBundle(platform::CloudService& cloud, platform::Preferences& preferences,
                      platform::ui::SceneManager& scenes, MigrationHandler& migrationHandler);
    ~GameManagerBundle();
    GameManagerBundle(const GameManagerBundle&) = delete;
    GameManagerBundle& operator=(const GameManagerBundle&) = delete;

    DataManager dataManager;
    GameManager gameManager;
    LoginManager loginManager;
    BackendHandler backendHandler;
};

}  // namespace orv
