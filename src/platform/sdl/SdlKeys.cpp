/*
 * Maps SDL key codes to the stage's codes, first through a switch for named keys and then by
 * ranges; names are resolved by SDL and sent through the same mapping.
 */
#include "platform/sdl/SdlKeys.h"

#include <SDL.h>

#include "platform/ui/Keys.h"

namespace orv::platform::sdl {

int SdlKeys::FromKeycode(int key) {
    switch (key) {
        case SDLK_LEFT: return ui::Keys::Left;
        case SDLK_RIGHT: return ui::Keys::Right;
        case SDLK_UP: return ui::Keys::Up;
        case SDLK_DOWN: return ui::Keys::Down;
        case SDLK_KP_ENTER: return ui::Keys::Enter;
        default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return ui::Keys::F1 + (key - SDLK_F1);
    // Other ASCII codes pass through with capitals folded, so 'A' (65) becomes 97.
    if (key >= 0 && key < 128) return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
    return -1;
}

int SdlKeys::FromName(const std::string& name) {
    SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key == SDLK_UNKNOWN ? -1 : FromKeycode(key);
}

}  // namespace orv::platform::sdl
