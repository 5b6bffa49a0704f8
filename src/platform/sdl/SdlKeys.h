#pragma once
#include <string>

namespace orv::platform::sdl {

// SDL key codes and names as the stage's key codes (platform/ui/Keys.h).
class SdlKeys {
public:
    // -1 for a key the stage has no code for.
    static int FromKeycode(int sdlKeycode);
    // SDL's key names ("Space", "Return", "Escape", "Left", "1", "A"); -1 for an unknown name.
    static int FromName(const std::string& name);
};

}  // namespace orv::platform::sdl
