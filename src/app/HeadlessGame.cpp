#include "app/HeadlessGame.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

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

constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kStillStart = std::chrono::seconds(5);

// Runs frames without game time until the game has started (the cloud works on its
// own thread in real time), or waits behind the notice that it cannot save, which the
// script then meets.
// A start that waits on game time (the legacy migration's two seconds after sign-in) gets
// it once kStillStart has passed without a start.
bool WaitForStart(AppCore& core, const Game& game) {
    const auto begin = std::chrono::steady_clock::now();
    while (!game.Ready() && !game.DiskFaultShown()) {
        const auto now = std::chrono::steady_clock::now();
        if (now > begin + kStartTimeout) return false;
        core.Frame(now > begin + kStillStart ? ScriptRunner::kFrameSeconds : 0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Two frames so that content-sized elements settle.
    core.Frame(ScriptRunner::kFrameSeconds);
    core.Frame(ScriptRunner::kFrameSeconds);
    return true;
}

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
    return scenes.LoadScene(name) != nullptr;
}

}  // namespace

int HeadlessGame::Run(const CommandLine& options) {
    std::vector<ScriptRunner::Command> commands;
    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        if (!in) {
            std::cerr << "orvanta: cannot read the script " << options.script << "\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = ScriptRunner::Parse(text.str(), error);
        if (!parsed) {
            std::cerr << "orvanta: " << options.script << ": " << error << "\n";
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
    platform::Clock::SetFixed(platform::Clock::NowUnixSeconds());
    AppCore core(target.Renderer(), true);
    if (!core.Ok()) return 1;
    core.Build(Game::Factory(true, {options.cloudUrl, options.offline, options.allowPlainHttp}));
    auto& game = static_cast<Game&>(*core.Scene());
    if (!WaitForStart(core, game)) {
        std::cerr << "orvanta: the game did not start\n";
        return 1;
    }
    if (!options.scene.empty()) {
        if (!ShowScene(core.Services().scenes, options.scene)) {
            std::cerr << "orvanta: no scene \"" << options.scene << "\" in the build\n";
            return 1;
        }
        core.Frame(ScriptRunner::kFrameSeconds);
        core.Frame(ScriptRunner::kFrameSeconds);
    }
    if (options.script.empty()) {
        core.Redraw();
        platform::ui::Bitmap pixels = core.Renderer().ReadPixels();
        if (pixels.Empty() || !platform::sdl::SavePng(pixels, options.screenshot)) return 1;
        return 0;
    }
    ScriptRunner runner(core, game.Alerts());
    runner.moveUnixClock = true;
    std::string error;
    if (!runner.Run(commands, error)) {
        std::cerr << "orvanta: " << options.script << ": " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace orv
