/*
 * Sends the tap's haptic tick unless the player's switch is off; without a data manager it is
 * sent.
 */
#include "lobby/Utils.h"

#include "lobby/Vibrator.h"
#include "playerdata/DataManager.h"

namespace orv::Utils {

void Vibrate() {
    if (DataManager::HasInstance() && !DataManager::Instance().Data.localSettings.appSettings.VibrationState) return;
    Vibrator::AndroidVibrate(Vibrator::CLOCK_TICK, Vibrator::FLAG_IGNORE_GLOBAL_SETTING);
}

}  // namespace orv::Utils
