/*
 * Sorts variants into groups by direct comparison, without state. IsWild builds on IsDeucesWild,
 * and the jackpot test builds on IsWild, so a variant added to the deuces group changes all three.
 */
#include "rules/Utils.h"

namespace orv::Utils {

bool IsDeucesWild(GameMode mode) {
    return mode == GameMode::DeucesWild || mode == GameMode::DoubleDeucesWild ||
           mode == GameMode::SuperBonusDeuces || mode == GameMode::DoubleBonusDeuces;
}

bool IsWild(GameMode mode) {
    return IsDeucesWild(mode) || mode == GameMode::JokerPoker || mode == GameMode::DoubleJokerPoker;
}

bool HandValidForJackpot(GameMode mode, Hand hand) {
    // Exactly one category qualifies per variant: in DeucesWild a RoyalFlushWithWilds does not.
    return hand == (IsWild(mode) ? Hand::NaturalRoyalFlush : Hand::RoyalFlush);
}

int32_t JokerCount(GameMode mode) {
    switch (mode) {
        case GameMode::JokerPoker: return 1;
        case GameMode::DoubleJokerPoker: return 2;
        default: return 0;
    }
}

}  // namespace orv::Utils
