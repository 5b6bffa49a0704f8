/*
 * Opens the game's window, picks a renderer for it and turns SDL events into calls on the UI
 * stage. An accelerated renderer is tried first, and the software one replaces it when it is
 * missing or is only OpenGL emulated on the processor. PumpEvents drains the queue, forwards
 * pointers and keys in output pixels, and reports whether the window stays open, had input or
 * needs repainting. Screen size is shared through ui::Screen, which must follow each resize
 * because finger positions are scaled by it.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/log/Log.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/ui/Screen.h"

namespace orv::platform::sdl {
namespace {

// Whether `renderer` is OpenGL on one of Mesa's processor rasterizers.
bool RasterizesOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Comparing six characters also accepts SDL's "opengles" and "opengles2" drivers.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the program needs no link to an OpenGL library. The query relies
    // on the context that creating the renderer has just made current.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    // The driver's string usually carries more than the name, such as version details, so a
    // substring is searched for.
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (text.find(cpu) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
    // The software renderer draws on the window's own surface and shows only what changed;
    // shown through an accelerated texture, every present would upload the whole window.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("[SdlWindow] window failed: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const bool cpuGl = renderer_ && RasterizesOnTheCpu(renderer_);
    if (cpuGl) {
        // OpenGL emulated on the processor (Mesa's llvmpipe: no graphics card, or a virtual
        // display) redraws and uploads the whole window each frame; SDL's own software
        // renderer draws only what changed.
        Log::Line("[SdlWindow] OpenGL is rasterized on the processor: using the software renderer");
        // SDL allows one renderer for each window, so this one must go before the software
        // renderer can be created.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_) {
        SDL_RendererInfo info;
        // Vsync was only requested; the flag is read back because a driver may not grant it.
        vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    } else {
        // SDL's error text describes a failed creation. In the emulated case creation succeeded
        // and the switch is already logged.
        if (!cpuGl) {
            Log::Warning(std::string("[SdlWindow] no accelerated renderer (") + SDL_GetError() + "), using software");
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(std::string("[SdlWindow] renderer failed: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    // Asked of the renderer finally in use, since the accelerated request and the fallback both
    // end here.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    UpdateScreenSize();
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it is destroyed first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Mouse events come in window units, which differ from pixels on high-density displays. With a
// window 800 wide and an output of 1600, x 100 becomes 200. A zero window size is replaced by 1 to
// avoid dividing by zero.
ui::Vec2 SdlWindow::ToPixels(float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return {x * pw / static_cast<float>(ww > 0 ? ww : 1), y * ph / static_cast<float>(wh > 0 ? wh : 1)};
}

void SdlWindow::UpdateScreenSize() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    ui::Screen::SetSize(static_cast<float>(pw), static_cast<float>(ph));
}

uint32_t SdlWindow::WakeEvent() {
    // The static registers one event type on the first call, and later calls return the same
    // number, so posting and comparing code agree on it.
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

SdlWindow::Pumped SdlWindow::PumpEvents(ui::Stage& stage) {
    SDL_Event e;
    Pumped out;
    // Runs until the queue is empty, so one call may forward several presses and moves, in the
    // order they happened.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            // Key releases are not counted as input, while held-key repeats are, although the
            // stage does not receive them.
            case SDL_KEYDOWN: out.input = true; break;
            default: break;
        }
        switch (e.type) {
            case SDL_QUIT: out.open = false; break;
            case SDL_WINDOWEVENT:
                // Updated at once, so finger events later in the same queue are scaled by the new
                // size.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    out.exposed = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events from a special device. They are skipped
                // here and in the two cases below, since the finger cases already deliver them and
                // each tap would otherwise arrive twice.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    stage.PointerDown(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    stage.PointerUp(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    stage.PointerMove(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                // The position is taken from the current mouse state, as the stage needs to know
                // what lies under the pointer.
                SDL_GetMouseState(&mx, &my);
                // With flipped (natural) scrolling SDL reports the opposite sign, so it is negated
                // to give the stage one direction.
                float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                stage.Wheel(ToPixels(static_cast<float>(mx), static_cast<float>(my)), notches);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions are fractions of the window, so they are scaled by the pixel
                // size and bypass ToPixels: 0.5 on a 1600 pixel wide screen is 800.
                ui::Vec2 p{e.tfinger.x * ui::Screen::Width(), e.tfinger.y * ui::Screen::Height()};
                if (e.type == SDL_FINGERDOWN) stage.PointerDown(p);
                else if (e.type == SDL_FINGERUP) stage.PointerUp(p);
                else stage.PointerMove(p);
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat) {
                    int key = SdlKeys::FromKeycode(e.key.keysym.sym);
                    // Keys without a stage code come back as -1 and are dropped.
                    if (key >= 0) stage.KeyDown(key);
                }
                break;
            default: break;
        }
    }
    return out;
}

void SdlWindow::Present() { SDL_RenderPresent(renderer_); }

}  // namespace orv::platform::sdl
