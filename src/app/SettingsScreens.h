#pragma once
#include <string>

#include "app/AppCore.h"

namespace orv {

// Installs the settings scene (the settings panel, the support mail and the rating prompt)
// over the game's version, the desktop's model, player id, purchase handler and connection check.
class SettingsScreens {
public:
    static void Install(AppServices& services);
    // The desktop's model name for the support mail (the firmware's product name, else the platform).
    static std::string DeviceModel();
};

}  // namespace orv
