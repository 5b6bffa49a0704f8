/*
 * Sets up SDL, a render target and an AppCore in that order, builds the scene, then either writes
 * one picture or hands over to the window loop. A screenshot file name picks the headless path,
 * where the clock and record options are not read. All parts are locals, so the core is destroyed
 * before the target it draws to, and SDL last.
 */
#include "app/AppHost.h"

#include <SDL.h>

#include <fstream>
#include <memory>

#include "app/Game.h"
#include "app/ScriptRecorder.h"
#include "app/WindowLoop.h"
#include "platform/log/Log.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/time/Clock.h"
#include "platform/ui/Screen.h"

namespace orv {

using platform::Log;

int AppHost::Run(const CommandLine& options, const SceneFactory& factory) {
    if (!options.screenshot.empty()) {
        return Screenshot(factory, options.width, options.height, options.screenshot) ? 0 : 1;
    }
    return RunWindow(options, factory);
}

bool AppHost::Screenshot(const SceneFactory& factory, int width, int height, const std::string& file) {
    platform::sdl::SdlSystem sdl(true);
    if (!sdl.Ok()) return false;
    platform::sdl::OffscreenTarget target(width, height);
    if (!target.Ok()) return false;
    platform::ui::Screen::SetSize(static_cast<float>(width), static_cast<float>(height));
    AppCore core(target.Renderer(), true);
    if (!core.Ok()) return false;
    core.Build(factory);
    // Two frames: content-sized elements settle in the first.
    core.Frame(0.0);
    // A fixed step, so the time spent building the scene does not show in the picture.
    core.Frame(1.0 / 60.0);
    platform::ui::Bitmap pixels = core.Renderer().ReadPixels();
    if (pixels.Empty() || !platform::sdl::SavePng(pixels, file)) return false;
    Log::Line("[AppHost] screenshot " + file + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return true;
}

int AppHost::RunWindow(const CommandLine& options, const SceneFactory& factory) {
    platform::sdl::SdlSystem sdl(false);
    if (!sdl.Ok()) return 1;
    platform::sdl::SdlWindow window("Orvanta", options.width, options.height);
    if (!window.Ok()) return 1;
    // Set before the core and scene exist, so that code reading the clock while they are built
    // gets the requested time.
    if (options.clock) platform::Clock::SetFixed(*options.clock);
    AppCore core(window.Renderer(), false);
    if (!core.Ok()) return 1;
    core.Build(factory);
    WindowLoop loop(window, core);
    if (options.clock) loop.StartClockAt(*options.clock);
    // Declared outside the branch because the loop uses the recorder until Run returns; the stream
    // comes first so that it outlives the recorder.
    std::ofstream script;
    std::unique_ptr<ScriptRecorder> recorder;
    if (!options.record.empty()) {
        script.open(options.record, std::ios::trunc);
        if (!script) {
            Log::Error("[AppHost] cannot write the recorded script " + options.record);
            return 1;
        }
        // Null when the scene is not a Game; the recorder is then told that the screen is settled
        // every time it asks.
        const auto* game = dynamic_cast<const Game*>(core.Scene());
        script << "# recorded in a " << options.width << "x" << options.height << " window: orvanta --headless --script "
               << options.record << " --size " << options.width << "x" << options.height << "\n";
        recorder = std::make_unique<ScriptRecorder>(script, [game] { return !game || game->Settled(); });
        recorder->Attach(core.Stage());
        loop.Record(*recorder);
    }
    loop.Run();
    return 0;
}

}  // namespace orv
