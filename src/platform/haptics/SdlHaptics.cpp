/*
 * Opens the first usable vibration device at construction and keeps it until destruction. Plain
 * haptic devices are tried first, game controllers only when none fits, so at most one of the two
 * pointers is set and Rumble() follows it.
 */
#include "platform/haptics/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace orv::platform {
namespace {

// A device with no motor.
class NoHaptics final : public Haptics {
public:
    bool Available() const override { return false; }
    bool Rumble(float, uint32_t) override { return false; }
};

}  // namespace

std::unique_ptr<Haptics> Haptics::Create(bool headless) {
    if (headless) return std::make_unique<NoHaptics>();
    return std::make_unique<SdlHaptics>();
}

SdlHaptics::SdlHaptics() {
    subsystems_ = SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystems_) {
        Log::Line(std::string("[SdlHaptics] no haptics subsystem: ") + SDL_GetError());
        // Both pointers stay null, so Rumble() returns false and the destructor has nothing to
        // shut down.
        return;
    }
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // SDL requires a successful rumble init before SDL_HapticRumblePlay(). A device that fails
        // a check is closed at once, and the search goes on.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptic_ = h;
        else if (h) SDL_HapticClose(h);
    }
    for (int i = 0; i < SDL_NumJoysticks() && !haptic_ && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE) controller_ = c;
        else if (c) SDL_GameControllerClose(c);
    }
}

SdlHaptics::~SdlHaptics() {
    // Devices are closed before their subsystems shut down.
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    if (subsystems_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

bool SdlHaptics::Rumble(float strength, uint32_t milliseconds) {
    float s = std::clamp(strength, 0.0f, 1.0f);
    if (haptic_) return SDL_HapticRumblePlay(haptic_, s, milliseconds) == 0;
    if (controller_) {
        // Scales to SDL's 16-bit range, dropping the fraction: 0.5 gives 32767. Both motors get
        // the same level.
        auto level = static_cast<Uint16>(s * 0xFFFF);
        return SDL_GameControllerRumble(controller_, level, level, milliseconds) == 0;
    }
    return false;
}

}  // namespace orv::platform
