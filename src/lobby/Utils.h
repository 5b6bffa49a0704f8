#pragma once
// The lobby's shared helpers (Utils is a namespace spread over the modules' headers).

namespace orv::Utils {

// The haptic tick of a tap, when the player's vibration switch is on.
void Vibrate();

}  // namespace orv::Utils
