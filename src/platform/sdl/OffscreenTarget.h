#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace orv::platform::sdl {

// A drawing surface in memory with SDL's software renderer: needs no window and no
// display (start SDL headless, see SdlSystem), and draws the same pixels everywhere.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* Renderer() const { return renderer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace orv::platform::sdl
