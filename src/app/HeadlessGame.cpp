/*
 * Runs one whole game session in memory, from parsed options to an exit code. The script is read
 * and parsed first, then SDL, the drawing target, the fixed clock and the core are brought up in
 * that order, each relying on the ones before. A ScriptRunner drives the core's frames until the
 * start condition holds, after which the session either saves a picture or plays the commands. A
 * step that fails returns 1 at once, and the locals unwind in reverse order.
 */
#include "app/HeadlessGame.h"

#include <fstream>
#include <sstream>

#include "app/AppCore.h"
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "lobby/MenuScene.h"
#include "playerdata/GameManager.h"
#include "table/GamePlayScene.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/time/Clock.h"
#include "platform/ui/Screen.h"

namespace orv {
namespace {

// The table and the lobby are loaded together and switched by navigation; any other
// scene of the build is loaded alone.
bool ShowScene(platform::ui::SceneManager& scenes, const std::string& name) {
    if (name == GamePlayScene::kName && scenes.Loaded(name)) {
        GameManager::ShowGameScene(true, false);
        return true;
    }
    if (name == MenuScene::kName && scenes.Loaded(name)) {
        GameManager::ShowGameScene(false, false);
        return true;
    }
    // Also reached for the table or the lobby when that scene is not loaded yet; a null result
    // means the name could not be loaded, which the caller reports.
    return scenes.LoadScene(name) != nullptr;
}

// Gives the wall clock back when the run ends (a run in a test's process).
struct FixedClock {
    explicit FixedClock(int64_t start) { platform::Clock::SetFixed(start); }
    ~FixedClock() { platform::Clock::UseSystemTime(); }
    // A copy's destructor would hand back the wall clock while the original still counted on the
    // fixed time.
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

}  // namespace

int HeadlessGame::Run(const CommandLine& options, std::ostream& out, std::ostream& err, const AfterScript& afterScript) {
    std::vector<ScriptRunner::Command> commands;
    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) {
            err << "orvanta: cannot read the script " << options.script << "\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        // Parsing comes before any SDL setup, so a malformed script fails without starting a game.
        auto parsed = ScriptRunner::Parse(text.str(), error);
        if (!parsed) {
            err << "orvanta: " << options.script << ": " << error << "\n";
            return 1;
        }
        commands = std::move(*parsed);
    }

    platform::sdl::SdlSystem sdl(true);
    if (!sdl.Ok()) return 1;
    platform::sdl::OffscreenTarget target(options.width, options.height);
    if (!target.Ok()) return 1;
    platform::ui::Screen::SetSize(static_cast<float>(options.width), static_cast<float>(options.height));
    // The game's Unix time is the manual clock's: it stands still while the game starts and
    // moves with the script's frames.
    FixedClock clock(options.clock.value_or(platform::Clock::NowUnixSeconds()));
    // Declared after the target and the clock, so it is destroyed before them: the renderer stays
    // valid and the time fixed while the game shuts down.
    AppCore core(target.Renderer(), true);
    if (!core.Ok()) return 1;
    core.Build(Game::Factory(true, {options.cloudUrl, options.offline, options.allowPlainHttp}));
    auto& game = static_cast<Game&>(*core.Scene());
    ScriptRunner runner(core, game.Alerts());
    runner.moveUnixClock = true;
    runner.out = &out;
    const bool screenshot = options.script.empty();
    // A picture needs only a ready game or the disk fault on show, while a script waits for the
    // stricter settled state.
    runner.started = [&game, screenshot] { return screenshot ? game.Ready() || game.DiskFaultShown() : game.Settled(); };
    // With no script the command list is empty, so the screenshot case is tested first and waits
    // regardless.
    if ((screenshot || !ScriptRunner::WaitsItself(commands)) && !runner.WaitReady(ScriptRunner::kStartTimeout)) {
        err << "orvanta: the game did not start\n";
        return 1;
    }
    if (!options.scene.empty()) {
        if (!ShowScene(core.Services().scenes, options.scene)) {
            err << "orvanta: no scene \"" << options.scene << "\" in the build\n";
            return 1;
        }
        core.Frame(ScriptRunner::kFrameSeconds);
        core.Frame(ScriptRunner::kFrameSeconds);
    }
    if (screenshot) {
        core.Redraw();
        platform::ui::Bitmap pixels = core.Renderer().ReadPixels();
        if (pixels.Empty() || !platform::sdl::SavePng(pixels, options.screenshot)) return 1;
        return 0;
    }
    std::string error;
    if (!runner.Run(commands, error)) {
        err << "orvanta: " << options.script << ": " << error << "\n";
        return 1;
    }
    // Reached only after a script that succeeded; an empty callback is skipped, and screenshot
    // runs have already returned.
    if (afterScript && !afterScript(core, runner, error)) {
        err << "orvanta: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace orv
