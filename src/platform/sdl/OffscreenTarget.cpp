/*
 * Pairs a 32-bit memory surface with a software renderer that draws into it.
 */
#include "platform/sdl/OffscreenTarget.h"

#include <SDL.h>

#include <string>

#include "platform/log/Log.h"

namespace orv::platform::sdl {

// Either step may fail: the error is logged and renderer_ stays null, which is what Ok tests.
OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("[OffscreenTarget] surface failed: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Error(std::string("[OffscreenTarget] software renderer failed: ") + SDL_GetError());
}

// The renderer draws into the surface, so it goes first.
OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace orv::platform::sdl
