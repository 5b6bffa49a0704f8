#pragma once

namespace orv::platform::sdl {

// Starts SDL video, SDL_ttf and SDL_image for the lifetime of the object.
//
// Headless mode selects SDL's "dummy" video driver before start-up, so no display is
// needed; drawing then goes through SDL's software renderer into an off-screen surface
// (OffscreenTarget), which gives the same pixels on every machine.
class SdlSystem {
public:
    explicit SdlSystem(bool headless);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    // False when SDL could not start (the reason is logged).
    bool Ok() const { return ok_; }
    bool Headless() const { return headless_; }

private:
    bool ok_ = false;
    bool headless_;
    bool ttf_ = false;
    bool image_ = false;
};

}  // namespace orv::platform::sdl
