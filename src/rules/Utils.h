#pragma once
// Variant tests. Utils is a namespace so that other modules can add their own
// helpers (and forms that read the current variant) in their own headers.
#include "rules/GameMode.h"
#include "rules/Hand.h"

#include <cstdint>

namespace orv::Utils {

// DeucesWild, DoubleDeucesWild, SuperBonusDeuces, DoubleBonusDeuces: every two is wild.
bool IsDeucesWild(GameMode mode);
// The deuces-wild variants plus JokerPoker and DoubleJokerPoker.
bool IsWild(GameMode mode);
// NaturalRoyalFlush in a wild variant, RoyalFlush in any other.
bool HandValidForJackpot(GameMode mode, Hand hand);
// Jokers in the variant's deck: JokerPoker 1, DoubleJokerPoker 2, others 0.
int32_t JokerCount(GameMode mode);

}  // namespace orv::Utils
