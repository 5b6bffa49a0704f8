#pragma once
#include "app/AppCore.h"
#include "platform/prefs/Preferences.h"

namespace orv {

// The testers' menu (src/debug) on its own canvas above the table scene, where the build
// (CMake ORV_DEBUG_MENU=ON) or the environment (ORVANTA_DEBUG_MENU=1) enables it; players
// get neither the menu nor its keys. F11 then F12 within two seconds opens and closes it.
class DebugTools {
public:
    static constexpr double kComboSeconds = 2;

    static bool Enabled();
    // Adds the menu to every build of the table scene when enabled; nothing otherwise. The
    // account panel shows the installation's identifier from `preferences`.
    static void Install(AppServices& services, platform::Preferences& preferences);
};

}  // namespace orv
