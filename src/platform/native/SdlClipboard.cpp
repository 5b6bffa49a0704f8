/*
 * Passes text to and from SDL's clipboard, checking on each call that video is up; without it,
 * writing logs and fails while reading silently gives an empty string.
 */
#include "platform/native/SdlClipboard.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace orv::platform {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Error("Cannot use the clipboard: no video subsystem");
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Error(std::string("Cannot put the text on the clipboard: ") + SDL_GetError());
    return false;
}

std::string SdlClipboard::GetText() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return {};
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocated this buffer, so it is released with SDL_free, after the copy.
    SDL_free(text);
    return result;
}

}  // namespace orv::platform
