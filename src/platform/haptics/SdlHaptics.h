#pragma once
#include "platform/haptics/Haptics.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace orv::platform {

// Vibration through SDL: a haptic device with rumble support, else a game controller
// that rumbles.
class SdlHaptics : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool Available() const override { return haptic_ || controller_; }
    bool Rumble(float strength, uint32_t milliseconds) override;

private:
    bool subsystems_ = false;
    _SDL_Haptic* haptic_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace orv::platform
