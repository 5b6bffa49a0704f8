#pragma once
#include "playerdata/IDisplaySettings.h"

namespace orv {

// The display settings of the desktop window: the safe area of the screen (notch
// emulation included) and a screen saver held off while the game runs. The frame rate
// is capped by the host.
class DesktopDisplay : public IDisplaySettings {
public:
    ScreenRect SafeArea() const override;
    void KeepScreenOn() override;
    void SetTargetFrameRate(int) override {}
};

}  // namespace orv
