#pragma once
#include <iostream>

#include "app/CommandLine.h"

namespace orv {

// The game without a window: SDL's dummy video driver, the software renderer drawing
// into memory at the requested size, silent audio, a manual clock at 60 frames a second
// (from --clock, else the wall time) and native alerts drawn by the game. It runs a play
// script (--script) from the first frame when the script waits for the start itself
// (waitready), else once the start has come to rest; or it writes one screenshot
// (--screenshot, of --scene when given) once the game is ready. Returns the process exit
// code; a failing script writes its line and reason to `err`, its prints go to `out`.
// The process-wide options (CommandLine::Apply) are the caller's.
class HeadlessGame {
public:
    static int Run(const CommandLine& options, std::ostream& out = std::cout, std::ostream& err = std::cerr);
};

}  // namespace orv
