// What an idle screen costs in a real window: the game is started in a window (the
// display's, else SDL's offscreen driver), played to the lobby with its start-up popups
// collected, then left alone for kIdleSeconds of real time in the window's frame loop;
// then the same at the table. Reports the process's CPU time (getrusage: every thread, the
// renderer's and the cloud's included) as a share of one core, frames run and frames drawn
// per second. Run it under `xvfb-run -a` for an X11 window; SDL_RENDER_DRIVER=software
// picks the software renderer.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/AppCore.h"
#include "app/Game.h"
#include "app/WindowLoop.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "testing/TempDir.h"

namespace {

using namespace orv;

constexpr double kIdleSeconds = 5;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// One game in one window for the whole program: the lobby first, then the table.
struct Session {
    orv::testing::TempDir data;
    std::unique_ptr<platform::sdl::SdlSystem> system;
    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<AppCore> core;
    std::unique_ptr<WindowLoop> loop;

    Session() {
        platform::Log::SetStderrEnabled(false);
        if (!HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        platform::DataDirectory::Set(data.Path());
        system = std::make_unique<platform::sdl::SdlSystem>(false);
        window = std::make_unique<platform::sdl::SdlWindow>("Orvanta idle", 1280, 720);
        core = std::make_unique<AppCore>(window->Renderer(), false);
        core->Build(Game::Factory(false));
        loop = std::make_unique<WindowLoop>(*window, *core);
        loop->Run(3);
        for (const char* popup : {"WelcomePopUpClaimButton", "CalendarAnnouncmentClose", "CalendarClose",
                                  "EpicJackpotAnouncmentOk", "LobbyBonusButton"}) {
            Click(popup);
            loop->Run(1.5);
        }
        loop->Run(3);
    }
    // Taps the named node where it is shown (as a player would; nothing when it is not).
    void Click(const std::string& name) {
        platform::ui::Node* node = core->Stage().Find(name);
        if (!node || !node->ActiveInHierarchy()) return;
        core->Stage().PointerDown(node->WorldCenter());
        core->Stage().PointerUp(node->WorldCenter());
    }
    void Idle(benchmark::State& state) {
        for (auto _ : state) {
            const uint64_t frames = loop->Frames(), drawn = loop->FramesDrawn();
            const double cpu = CpuSeconds();
            loop->Run(kIdleSeconds);
            state.SetIterationTime(kIdleSeconds);
            state.counters["cpu_percent"] = (CpuSeconds() - cpu) / kIdleSeconds * 100;
            state.counters["frames_per_s"] = static_cast<double>(loop->Frames() - frames) / kIdleSeconds;
            state.counters["drawn_per_s"] = static_cast<double>(loop->FramesDrawn() - drawn) / kIdleSeconds;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(window->Renderer(), &info);
        state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + ", " + info.name + " renderer");
    }
};

Session& Shared() {
    static Session session;
    return session;
}

void BM_IdleLobby(benchmark::State& state) { Shared().Idle(state); }
BENCHMARK(BM_IdleLobby)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_IdleTable(benchmark::State& state) {
    Session& session = Shared();
    session.Click("GameMode_JacksOrBetter");
    session.loop->Run(1.5);
    session.Click("BonusReadyLaterButton");
    session.loop->Run(3);
    session.Idle(state);
}
BENCHMARK(BM_IdleTable)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
