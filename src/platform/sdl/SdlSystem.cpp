/*
 * Starts video, SDL_ttf and SDL_image in that order and stops at the first failure; flags record
 * which add-on libraries started, so the destructor shuts down just those, in reverse.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/log/Log.h"

namespace orv::platform::sdl {

SdlSystem::SdlSystem(bool headless) : headless_(headless) {
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[SDL] video start-up failed: ") + SDL_GetError());
        return;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("[SDL] SDL_ttf start-up failed: ") + TTF_GetError());
        return;
    }
    ttf_ = true;
    // IMG_Init returns the formats it has ready, so the PNG bit itself is tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Error(std::string("[SDL] SDL_image start-up failed: ") + IMG_GetError());
        return;
    }
    image_ = true;
    ok_ = true;
}

SdlSystem::~SdlSystem() {
    if (image_) IMG_Quit();
    if (ttf_) TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace orv::platform::sdl
