#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/ui/Screen.h"

namespace orv::platform::sdl {

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("[SdlWindow] window failed: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_) {
        SDL_RendererInfo info;
        vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    } else {
        Log::Warning(std::string("[SdlWindow] no accelerated renderer (") + SDL_GetError() + "), using software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(std::string("[SdlWindow] renderer failed: ") + SDL_GetError());
        return;
    }
    UpdateScreenSize();
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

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
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

SdlWindow::Pumped SdlWindow::PumpEvents(ui::Stage& stage) {
    SDL_Event e;
    Pumped out;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            case SDL_KEYDOWN: out.input = true; break;
            default: break;
        }
        switch (e.type) {
            case SDL_QUIT: out.open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    out.exposed = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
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
                SDL_GetMouseState(&mx, &my);
                float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                stage.Wheel(ToPixels(static_cast<float>(mx), static_cast<float>(my)), notches);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                ui::Vec2 p{e.tfinger.x * ui::Screen::Width(), e.tfinger.y * ui::Screen::Height()};
                if (e.type == SDL_FINGERDOWN) stage.PointerDown(p);
                else if (e.type == SDL_FINGERUP) stage.PointerUp(p);
                else stage.PointerMove(p);
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat) {
                    int key = SdlKeys::FromKeycode(e.key.keysym.sym);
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
