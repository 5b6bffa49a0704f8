#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/Stage.h"

struct SDL_Window;
struct SDL_Renderer;

namespace orv::platform::sdl {

// The desktop front end: a resizable, high-DPI aware window with an accelerated renderer
// (vsync when the driver offers it, else the software renderer). It turns SDL events
// into stage input (mouse, one touch, wheel, keys) and keeps Screen's size in drawable
// pixels. Its user event `WakeEvent()` only ends a wait for events (a worker's post).
class SdlWindow {
public:
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* Renderer() const { return renderer_; }
    bool VSync() const { return vsync_; }
    // The software renderer draws on the window's own surface, which keeps its pixels from
    // one frame to the next (an accelerated one's buffers are undefined after a present).
    bool KeepsPixels() const { return software_; }

    // What the events handled by one PumpEvents asked for.
    struct Pumped {
        bool open = true;      // false once the window was closed
        bool input = false;    // the player pointed, scrolled, touched or typed
        bool exposed = false;  // the window's content was lost or resized: draw it anew
    };
    // Handles pending events.
    Pumped PumpEvents(ui::Stage& stage);
    void Present();
    // The event type a thread pushes to wake a loop waiting for events.
    static uint32_t WakeEvent();

private:
    // Window coordinates (points) to drawable pixels.
    ui::Vec2 ToPixels(float x, float y) const;
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
};

}  // namespace orv::platform::sdl
