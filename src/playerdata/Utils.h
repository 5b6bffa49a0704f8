#pragma once
// Variant tests over the variant being played (DataManager::CurrentGameMode).
#include "rules/Hand.h"
#include "rules/Utils.h"

namespace orv::Utils {

bool IsDeucesWild();
bool IsWild();
bool HandValidForJackpot(Hand hand);

}  // namespace orv::Utils
