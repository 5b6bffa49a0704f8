// Frame costs of the lobby ("MenuScene"), drawn headless with SDL's software renderer at
// 1280x720 (the whole frame: runtime step, lobby tick, layout and drawing).
#include <benchmark/benchmark.h>

#include "app/AppCore.h"
#include "lobby/MenuScene.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Screen.h"

namespace {

using namespace orv;

struct Lobby {
    platform::sdl::SdlSystem system{true};
    platform::sdl::OffscreenTarget target{1280, 720};
    AppCore core{target.Renderer(), true};
    Lobby() {
        platform::ui::Screen::SetSize(1280, 720);
        AppServices& s = core.Services();
        s.scenes.Register(MenuScene::kName, [&s](platform::ui::Stage& stage) {
            auto text = [](uint64_t) { return std::string("$25.00"); };
            return std::make_unique<MenuScene>(stage, LobbyServices{s.runtime, stage, s.pictures, &s.renderer, text, text, {}});
        });
        s.scenes.LoadScene(MenuScene::kName);
        for (int i = 0; i < 4; ++i) core.Frame(1.0 / 60);
    }
};

void BM_LobbyFrame(benchmark::State& state) {
    Lobby lobby;
    for (auto _ : state) lobby.core.Frame(1.0 / 60);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMillisecond);

void Hide(platform::ui::Node& n, const std::string& prefix) {
    for (const auto& c : n.Children()) {
        if (c->Name().rfind(prefix, 0) == 0) c->active = false;
        Hide(*c, prefix);
    }
}

// What each part of the lobby costs to draw: range(0) + 1 parts hidden, in this order
// (the label names the last one hidden).
void BM_LobbyFrameWithout(benchmark::State& state) {
    Lobby lobby;
    const char* parts[] = {"TileCards", "TileFill", "TileName", "TilePlay", "LogoGlow", "Band", "GameModesScroll"};
    auto* canvas = lobby.core.Stage().FindCanvas("MenuCanvas");
    for (int i = 0; i <= state.range(0); ++i) Hide(*canvas, parts[i]);
    state.SetLabel(std::string("up to ") + parts[state.range(0)]);
    for (auto _ : state) lobby.core.Frame(1.0 / 60);
}
BENCHMARK(BM_LobbyFrameWithout)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The same without drawing: the lobby's own per-frame work and the layout.
void BM_LobbyUpdateAndLayout(benchmark::State& state) {
    Lobby lobby;
    for (auto _ : state) lobby.core.Advance(1.0 / 60);
}
BENCHMARK(BM_LobbyUpdateAndLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
