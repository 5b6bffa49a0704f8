/*
 * Supplies the flip speed, storing 1 in an empty field first so that later direct reads find it.
 */
#include "playerdata/LocalSettings.h"

namespace orv {

int32_t LocalSettings::CardFlipSpeedGetter() {
    if (!CardFlipSpeed.has_value()) CardFlipSpeed = 1;
    return *CardFlipSpeed;
}

}  // namespace orv
