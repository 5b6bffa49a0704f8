#pragma once
#include <cstdint>

namespace orv {

namespace platform {
class Haptics;
}

// The haptics facade. The Android feedback constants map onto the device's motor: a
// haptic feedback is a short light pulse, a vibration its length at its amplitude.
// Without a motor nothing happens, and the first request says so in the log.
class Vibrator {
public:
    // The device the facade drives; nullptr: none.
    static void SetDevice(platform::Haptics* device);

    // Whether the feedback was performed.
    static bool AndroidVibrate(int32_t feedbackConstant, int32_t flag);
    // Amplitude below 0 is the default (-1), above 255 is 255.
    static void AndroidVibrate(int64_t milliseconds, int32_t amplitude);
    // The amplitude passed on for `amplitude`.
    static int32_t ClampAmplitude(int32_t amplitude);

    // The iOS feedback variants do nothing in this build.
    static void iOSVibrate() {}

    static constexpr int32_t CLOCK_TICK = 4;
    static constexpr int32_t FLAG_IGNORE_GLOBAL_SETTING = 2;
};

}  // namespace orv
