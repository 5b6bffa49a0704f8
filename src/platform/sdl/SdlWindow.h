#pragma once
#include <string>

#include "platform/ui/Stage.h"

struct SDL_Window;
struct SDL_Renderer;

namespace orv::platform::sdl {

// The desktop front end: a resizable, high-DPI aware window with an accelerated renderer
// (vsync when the driver offers it, else the software renderer). It turns SDL events
// into stage input (mouse, one touch, wheel, keys) and keeps Screen's size in drawable
// pixels.
class SdlWindow {
public:
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* Renderer() const { return renderer_; }
    bool VSync() const { return vsync_; }

    // Handles pending events; false once the window was closed.
    bool PumpEvents(ui::Stage& stage);
    void Present();

private:
    // Window coordinates (points) to drawable pixels.
    ui::Vec2 ToPixels(float x, float y) const;
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace orv::platform::sdl
