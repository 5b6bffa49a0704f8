#pragma once
#include "rules/GameMode.h"

namespace orv {

// Turns a tap on a variant of the lobby into entering the table.
class GameModeGridManager {
public:
    // Stores the variant as DataManager::CurrentGameMode and shows the table.
    static void DidChoseGameMode(GameMode mode);
};

}  // namespace orv
