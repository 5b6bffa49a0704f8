// Headless start-up of the game until LoginDataLoaded: the frame loop, the font and the drawn
// pictures (AppCore), the game with its scenes, the start-up scene and the sign-in, over the
// embedded cloud and over a local orvanta-cloud server. Frames carry no game time; the cloud
// works on its own thread, so the loop spins until the login has completed.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/AppCore.h"
#include "app/Game.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Screen.h"
#include "playerdata/EventManager.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

using namespace orv;

struct Sdl {
    platform::sdl::SdlSystem system{true};
    platform::sdl::OffscreenTarget target{1280, 720};
    Sdl() {
        platform::Log::SetStderrEnabled(false);
        platform::ui::Screen::SetSize(1280, 720);
    }
};

Sdl& Shared() {
    static Sdl sdl;
    return sdl;
}

// One start of the game in `dataDir`, from an empty process state to LoginDataLoaded.
// False when it did not get there within ten seconds.
bool StartOnce(const std::filesystem::path& dataDir, const CloudChoice& cloud) {
    platform::DataDirectory::Set(dataDir);
    bool loaded = false;
    EventSubscription subscription = EventManager::OnLoginDataLoaded.Subscribe([&] { loaded = true; });
    AppCore core(Shared().target.Renderer(), true);
    core.Build(Game::Factory(true, cloud));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!loaded && std::chrono::steady_clock::now() < deadline) core.Advance(0.0);
    return loaded;
}

// A brand-new player: an empty data folder, so sign-up, InitUser and the first saves.
void BM_StartupFreshPlayerEmbedded(benchmark::State& state) {
    Shared();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<testing::TempDir>();
        state.ResumeTiming();
        if (!StartOnce(dir->Path(), {})) state.SkipWithError("no LoginDataLoaded");
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupFreshPlayerEmbedded)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same player again: the save file, the stored session and the cloud record exist.
void BM_StartupReturningPlayerEmbedded(benchmark::State& state) {
    Shared();
    testing::TempDir dir;
    StartOnce(dir.Path(), {});
    for (auto _ : state) {
        if (!StartOnce(dir.Path(), {})) state.SkipWithError("no LoginDataLoaded");
    }
}
BENCHMARK(BM_StartupReturningPlayerEmbedded)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the start-up costs before any cloud work: the frame loop, font and drawn pictures.
void BM_AppCoreConstruction(benchmark::State& state) {
    Shared();
    for (auto _ : state) {
        AppCore core(Shared().target.Renderer(), true);
        benchmark::DoNotOptimize(core.Ok());
    }
}
BENCHMARK(BM_AppCoreConstruction)->Unit(benchmark::kMillisecond)->Iterations(20);

// A returning player against an orvanta-cloud server on the loopback.
void BM_StartupReturningPlayerLocalServer(benchmark::State& state) {
    Shared();
    testing::TempDir dir;
    std::ofstream(dir.Path() / "settings.json") << "{}";
    testing::ChildProcess server({ORV_CLOUD_EXECUTABLE, "serve", "--port", "0", "--db", (dir.Path() / "cloud.db").string(),
                                  "--remote-config", ORV_ASSETS_DIR "/remote-config.json", "--settings",
                                  (dir.Path() / "settings.json").string()});
    const std::string line = server.ReadLine();
    const std::string prefix = "listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) {
        state.SkipWithError("orvanta-cloud did not start");
        return;
    }
    const CloudChoice cloud{.cloudUrl = "http://127.0.0.1:" + line.substr(prefix.size()), .offline = false};
    StartOnce(dir.Path() / "device", cloud);
    for (auto _ : state) {
        if (!StartOnce(dir.Path() / "device", cloud)) state.SkipWithError("no LoginDataLoaded");
    }
}
BENCHMARK(BM_StartupReturningPlayerLocalServer)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
