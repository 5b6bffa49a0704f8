// Frame costs of the scene graph, drawn headless with SDL's software renderer at 1280x720.
#include <benchmark/benchmark.h>

#include <string>

#include "app/AppCore.h"
#include "app/Gallery.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace {

using namespace orv;
using namespace orv::platform::ui;

struct Headless {
    platform::sdl::SdlSystem system{true};
    platform::sdl::OffscreenTarget target{1280, 720};
    AppCore core{target.Renderer(), true};
    Headless() { Screen::SetSize(1280, 720); }
};

// Runtime step, stage update, layout and drawing of the gallery.
void BM_GalleryFrame(benchmark::State& state) {
    Headless h;
    h.core.Build(Gallery::Create);
    h.core.Frame(0.0);
    for (auto _ : state) h.core.Frame(1.0 / 60);
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

// The same without drawing: what the scene graph itself costs.
void BM_GalleryUpdateAndLayout(benchmark::State& state) {
    Headless h;
    h.core.Build(Gallery::Create);
    h.core.Frame(0.0);
    for (auto _ : state) {
        h.core.Runtime().Step(1.0 / 60);
        h.core.Stage().Layout();
    }
}
BENCHMARK(BM_GalleryUpdateAndLayout)->Unit(benchmark::kMicrosecond);

// 1,000 active nodes (40 rows of 25 small images, every tenth animated); range(0) = 1
// also draws them.
void BM_ThousandNodes(benchmark::State& state) {
    Headless h;
    Canvas& canvas = h.core.Stage().AddCanvas("Bench");
    AnimationClip pulse;
    pulse.name = "Pulse";
    pulse.loop = true;
    pulse.Animate(AnimatedProperty::Scale, Curve{{0, 1}, {0.5f, 1.2f}, {1, 1}});
    int count = 0;
    for (int row = 0; row < 40; ++row) {
        Node& line = canvas.Add<Node>("Row" + std::to_string(row));
        line.Place({0, 0}, {0, 0}, {0, row * 18.0f}, {1280, 18});
        for (int col = 0; col < 24; ++col, ++count) {
            Image& cell = line.Add<Image>("Cell", col % 2 ? "Icon_Coin" : "");
            cell.color = Color::FromBytes(40 + col * 8, 90, 200 - row * 4);
            cell.Place({0, 0}, {0.5f, 0.5f}, {col * 52.0f + 26, 9}, {48, 16});
            if (count % 10 == 0) {
                cell.GetAnimator().AddClip(pulse);
                cell.GetAnimator().Play("Pulse");
            }
        }
    }
    count += 40;
    bool draw = state.range(0) != 0;
    for (auto _ : state) {
        h.core.Runtime().Step(1.0 / 60);
        h.core.Stage().Layout();
        if (draw) h.core.Stage().Draw(h.core.Renderer());
    }
    state.counters["nodes"] = count;
}
BENCHMARK(BM_ThousandNodes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
