/*
 * Hands a URL to SDL and turns its zero-for-success result into true, logging SDL's error
 * otherwise.
 */
#include "platform/native/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace orv::platform {

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace orv::platform
