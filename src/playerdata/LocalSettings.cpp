/*
 * Reads and writes the flip speed and the hands per variant, falling back to 1 where nothing
 * usable is stored.
 */
#include "playerdata/LocalSettings.h"

#include <algorithm>

#include "rules/MultiHand.h"

namespace orv {

int32_t LocalSettings::CardFlipSpeedGetter() {
    if (!CardFlipSpeed.has_value()) CardFlipSpeed = 1;
    return *CardFlipSpeed;
}

namespace {

bool Playable(int32_t hands) { return std::find(kHandCounts.begin(), kHandCounts.end(), hands) != kHandCounts.end(); }

}  // namespace

int32_t LocalSettings::HandCount(GameMode mode) const {
    const auto index = static_cast<size_t>(mode);
    // A negative mode value converts to a huge index and so fails the size check as well.
    return index < HandCounts.size() && Playable(HandCounts[index]) ? HandCounts[index] : 1;
}

void LocalSettings::SetHandCount(GameMode mode, int32_t hands) {
    if (!Playable(hands)) return;
    const auto index = static_cast<size_t>(mode);
    // Slots added on the way hold 1: setting index 3 in an empty list fills 0 to 2 with 1.
    if (index >= HandCounts.size()) HandCounts.resize(index + 1, 1);
    HandCounts[index] = hands;
}

}  // namespace orv
