/*
 * Forwards haptic requests to one shared device pointer. Both AndroidVibrate overloads fetch it
 * through Device(), which yields nullptr when no usable motor is set and logs that once per
 * SetDevice call.
 */
#include "gameui/Vibrator.h"

#include <algorithm>

#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"

namespace orv {
namespace {

platform::Haptics* g_device = nullptr;
bool g_saidMissing = false;

constexpr float kTickStrength = 0.35f;
constexpr uint32_t kTickMilliseconds = 18;

platform::Haptics* Device() {
    if (g_device && g_device->Available()) return g_device;
    if (!g_saidMissing) {
        g_saidMissing = true;
        platform::Log::Line("[Vibrator] this device has no vibration motor: haptics do nothing");
    }
    return nullptr;
}

}  // namespace

void Vibrator::SetDevice(platform::Haptics* device) {
    g_device = device;
    g_saidMissing = false;
}

// Two int32_t arguments select this overload; their values are ignored and the fixed tick is
// played.
bool Vibrator::AndroidVibrate(int32_t, int32_t) {
    platform::Haptics* device = Device();
    return device && device->Rumble(kTickStrength, kTickMilliseconds);
}

int32_t Vibrator::ClampAmplitude(int32_t amplitude) { return amplitude < 0 ? -1 : std::min(amplitude, 255); }

void Vibrator::AndroidVibrate(int64_t milliseconds, int32_t amplitude) {
    platform::Haptics* device = Device();
    if (!device || milliseconds <= 0) return;
    int32_t a = ClampAmplitude(amplitude);
    // A negative amplitude means half strength; otherwise 255 maps to 1.
    float strength = a < 0 ? 0.5f : a / 255.0f;
    // Capping at 10 seconds before the cast keeps a large 64-bit length from wrapping.
    device->Rumble(strength, static_cast<uint32_t>(std::min<int64_t>(milliseconds, 10000)));
}

}  // namespace orv
