#pragma once
#include "platform/ui/PictureRegistry.h"

namespace orv {

// The pictures of the settings panel and the rating prompt, drawn once:
// "Settings_Panel" (sliced, the panel's body with a gold edge on the left),
// "Settings_SwitchOn" and "Settings_SwitchOff" (sliced pills), "Settings_SwitchHandle"
// and "RateMe_StarOff" (an unlit star: a grey outline).
class SettingsPictures {
public:
    // Draws them unless already registered.
    static void Register(platform::ui::PictureRegistry& pictures, platform::ui::Renderer& renderer);
};

}  // namespace orv
