/*
 * Builds the game's managers, connects them to each other and registers the login manager for
 * shared use until the bundle is destroyed.
 */
#include "online/GameManagerBundle.h"

#include "online/BuildVersion.h"
#include "platform/ui/SceneManager.h"
#include "playerdata/Collaborators.h"

namespace orv {

GameManagerBundle::GameManagerBundle(platform::CloudService& cloud, platform::Preferences& preferences,
                                     platform::ui::SceneManager& scenes, MigrationHandler& migrationHandler)
    : dataManager(BuildVersion::Current().buildVersion),
      loginManager(cloud, preferences),
      backendHandler(cloud, loginManager) {
    gameManager.dataManager = &dataManager;
    gameManager.buildVersionSO = &BuildVersion::Current();
    Collaborators::Shared().LoginManager = &loginManager;
    backendHandler.migrationHandler = &migrationHandler;
    // Holds `scenes` by reference, so the scene manager must outlive the handler.
    backendHandler.loadScene = [&scenes](const std::string& name) { scenes.LoadScene(name); };
}

GameManagerBundle::~GameManagerBundle() {
    // Clears the shared pointer only if it is still ours, so a bundle registered later keeps its
    // own.
    if (Collaborators::Shared().LoginManager == &loginManager) Collaborators::Shared().LoginManager = nullptr;
}

}  // namespace orv
