#pragma once
#include "app/AppCore.h"
#include "app/CommandLine.h"

namespace orv {

// Runs one screen the way the command line asks: in a window until it is closed
// (WindowLoop: frames drawn only on a change, 60 a second at most), or, with a screenshot file, headless: SDL's "dummy"
// video driver and the software renderer draw one frame after layout into memory,
// which is written as a PNG of the requested size. Returns the process exit code.
class AppHost {
public:
    static int Run(const CommandLine& options, const SceneFactory& factory);
    // Headless: builds the screen at width x height, runs one frame and writes the PNG.
    static bool Screenshot(const SceneFactory& factory, int width, int height, const std::string& file);

private:
    static int RunWindow(const CommandLine& options, const SceneFactory& factory);
};

}  // namespace orv
