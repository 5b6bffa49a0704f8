#pragma once
#include "app/CommandLine.h"

namespace orv {

// The game without a window: SDL's dummy video driver, the software renderer drawing
// into memory at the requested size, silent audio, a manual clock at 60 frames a second
// and native alerts drawn by the game. It waits for the start (sign-in and scenes), then
// runs a play script (--script) or writes one screenshot (--screenshot, of --scene when
// given). Returns the process exit code; a failing script prints its line and reason.
class HeadlessGame {
public:
    static int Run(const CommandLine& options);
};

}  // namespace orv
