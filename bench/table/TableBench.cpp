// Costs of the game table: one whole round in logic, and one drawn frame at 1280x720.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppCore.h"
#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Screen.h"
#include "playerdata/DataManager.h"
#include "table/CardHandler.h"
#include "table/GamePlayManager.h"
#include "table/GamePlaySceneUIManager.h"
#include "testing/TempDir.h"

namespace {

using namespace orv;

// A data manager over a temporary folder with a rich balance, at Jacks or Better.
struct Player {
    testing::TempDir dir;
    std::unique_ptr<DataManager> data;
    Player() {
        platform::Log::SetStderrEnabled(false);
        platform::Assets::SetDirectory(ORV_ASSETS_DIR);
        platform::DataDirectory::Set(dir.Path());
        platform::Random::SetShared(std::make_unique<platform::MersenneRandom>(7));
        data = std::make_unique<DataManager>("2.0.0");
        data->Data.backend.userData.TotalCoins = 1'000'000'000;
        DataManager::CurrentGameMode = GameMode::JacksOrBetter;
    }
};

// Deal, hold the first two cards, draw, result with its credit, the saves and the history
// line: the manual clock runs the card turns at 60 frames a second on a stage that is
// laid out but not drawn.
void BM_RoundInLogic(benchmark::State& state) {
    platform::Runtime runtime;
    Player player;
    platform::ui::PictureRegistry pictures;
    platform::ui::Stage stage(pictures, nullptr);
    auto frame = runtime.OnUpdate([&] { stage.Update(static_cast<float>(runtime.DeltaTime()), 0); });
    GamePlaySceneUIManager ui(TableServices{runtime, stage, pictures, nullptr, {}, {}, {}}, stage.AddCanvas("Table"));
    ui.Display(true);
    stage.Layout();
    GamePlayManager& manager = *ui.gamePlayManager;
    for (auto _ : state) {
        manager.OnDeal();
        while (manager.State() != GameState::CAN_DRAW) runtime.Step(1.0 / 60);
        ui.cardHandler->cardSlots[0]->DidClicked();
        ui.cardHandler->cardSlots[1]->DidClicked();
        manager.OnDraw();
        while (manager.State() != GameState::CAN_DEAL) runtime.Step(1.0 / 60);
        manager.FinishRound();
    }
}
BENCHMARK(BM_RoundInLogic)->Unit(benchmark::kMicrosecond);

// The table shown at 1280x720 and drawn on SDL's software renderer.
struct DrawnTable {
    platform::sdl::SdlSystem sdl{true};
    platform::sdl::OffscreenTarget target{1280, 720};
    struct Size {
        Size() { platform::ui::Screen::SetSize(1280, 720); }
    } size;
    AppCore core{target.Renderer(), true};
    Player player;
    GamePlaySceneUIManager ui{TableServices{core.Services().runtime, core.Services().stage, core.Services().pictures,
                                            &core.Services().renderer, {}, {}, {}},
                              core.Services().stage.AddCanvas("Table")};
    DrawnTable() { ui.Display(true); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) core.Frame(1.0 / 60);
    }
};

// One frame of the table after a deal (five faces, a held card, the paytable lit):
// runtime step, stage update, layout and drawing on SDL's software renderer.
void BM_TableFrame(benchmark::State& state) {
    DrawnTable table;
    table.ui.gamePlayManager->OnDeal();
    table.Run(120);
    table.ui.cardHandler->cardSlots[0]->DidClicked();
    for (auto _ : state) table.Run(1);
}
BENCHMARK(BM_TableFrame)->Unit(benchmark::kMillisecond);

// One frame of the table after a 10-hand draw: the nine extra hands in small cards beside the
// narrower paytable, their wins lit.
void BM_TenHandTableFrame(benchmark::State& state) {
    DrawnTable table;
    table.ui.gamePlayManager->OnHandsClick(10);
    table.ui.gamePlayManager->OnDeal();
    table.Run(120);
    table.ui.cardHandler->cardSlots[0]->DidClicked();
    table.ui.gamePlayManager->OnDraw();
    table.Run(240);
    for (auto _ : state) table.Run(1);
}
BENCHMARK(BM_TenHandTableFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
