/*
 * Answers display requests from the platform's screen state and turns off SDL's screen saver.
 */
#include "app/DesktopDisplay.h"

#include <SDL.h>

#include "platform/ui/Screen.h"

namespace orv {

ScreenRect DesktopDisplay::SafeArea() const {
    platform::ui::Rect r = platform::ui::Screen::SafeArea();
    return {r.x, r.y, r.width, r.height};
}

void DesktopDisplay::KeepScreenOn() { SDL_DisableScreenSaver(); }

}  // namespace orv
