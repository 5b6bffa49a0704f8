/*
 * Holds four switches that start on and stay on the device, since their No marks keep them out of
 * the cloud map.
 */
#pragma once
#include "playerdata/CloudSync.h"

namespace orv {

// The player's on/off switches.
struct AppSettings {
    // The initial values are what a player gets before changing a setting.
    bool SoundState = true;
    bool MusicState = true;
    bool VibrationState = true;
    bool NotificationState = true;

    bool operator==(const AppSettings&) const = default;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("SoundState", self.SoundState, CloudSync::No);
        visit("MusicState", self.MusicState, CloudSync::No);
        visit("VibrationState", self.VibrationState, CloudSync::No);
        visit("NotificationState", self.NotificationState, CloudSync::No);
    }
};

}  // namespace orv
