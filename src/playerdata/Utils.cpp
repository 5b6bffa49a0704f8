/*
 * Forwards each test to the overload that takes a game mode, reading the current mode at call
 * time.
 */
#include "playerdata/Utils.h"

#include "playerdata/DataManager.h"

namespace orv::Utils {

bool IsDeucesWild() { return IsDeucesWild(DataManager::CurrentGameMode); }

bool IsWild() { return IsWild(DataManager::CurrentGameMode); }

bool HandValidForJackpot(Hand hand) { return HandValidForJackpot(DataManager::CurrentGameMode, hand); }

}  // namespace orv::Utils
