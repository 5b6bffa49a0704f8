/*
 * Logs the chosen variant, stores it and then asks GameManager for the game scene.
 */
#include "lobby/GameModeGridManager.h"

#include "platform/log/Log.h"
#include "playerdata/DataManager.h"
#include "playerdata/GameManager.h"
#include "rules/EnumExtensions.h"

namespace orv {

void GameModeGridManager::DidChoseGameMode(GameMode mode) {
    platform::Log::Line("[GameModeGridManager] DidChoseGameMode " + EnumExtensions::GetName(mode));
    // Stored before the scene is shown, since ShowGameScene is not given the mode.
    DataManager::CurrentGameMode = mode;
    GameManager::ShowGameScene(true, false);
}

}  // namespace orv
