#pragma once

namespace orv {

// A screen rectangle in pixels.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// The device screen settings the game manager applies at start.
class IDisplaySettings {
public:
    virtual ~IDisplaySettings() = default;
    virtual ScreenRect SafeArea() const = 0;
    // Keeps the screen from dimming or sleeping.
    virtual void KeepScreenOn() = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
};

}  // namespace orv
