#pragma once
#include <functional>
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
class AppCore;
class ScriptRunner;

class HeadlessGame {
public:
    // Runs after the script, while the game is still up (a test looks at the built screens
    // and may play on with the runner); a false return fails the run with `error`.
    using AfterScript = std::function<bool(AppCore& core, ScriptRunner& runner, std::string& error)>;

    static int Run(const CommandLine& options, std::ostream& out = std::cout, std::ostream& err = std::cerr,
                   const AfterScript& afterScript = {});
};

}  // namespace orv
