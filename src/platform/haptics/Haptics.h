#pragma once
#include <cstdint>
#include <memory>

namespace orv::platform {

// The device's vibration motor. Main thread only.
class Haptics {
public:
    virtual ~Haptics() = default;
    // Whether a device with a motor was found.
    virtual bool Available() const = 0;
    // Vibrates at `strength` (0..1) for `milliseconds`; false when nothing vibrated.
    virtual bool Rumble(float strength, uint32_t milliseconds) = 0;

    // The first SDL haptic device or rumbling game controller; with `headless` or
    // without one, a device that is never available.
    static std::unique_ptr<Haptics> Create(bool headless);
};

}  // namespace orv::platform
