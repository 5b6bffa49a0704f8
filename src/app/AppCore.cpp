/*
 * Wires runtime, stage, pictures, audio and scenes together and turns elapsed time into drawn
 * frames. The constructor hooks the stage into the runtime's update, so stepping the runtime is
 * what moves the UI. Ok() has to be checked before Build, since a font failure ends construction
 * before pictures and the update hook are set up.
 */
#include "app/AppCore.h"

#include "platform/audio/SoundSynth.h"
#include "platform/files/Assets.h"
#include "platform/sdl/SdlBitmaps.h"
#include "platform/ui/CardPainter.h"
#include "platform/ui/StockPictures.h"

namespace orv {
namespace {

constexpr const char* kClickClip = "click";

platform::sdl::SdlFonts MakeFonts() {
    auto [regular, bold] = platform::sdl::SdlFonts::FindDejaVu();
    return platform::sdl::SdlFonts(regular, bold);
}

}  // namespace

// Declaration order in the class, not this list, decides what is built first: services_
// dereferences audio_, so it must stay declared after it.
AppCore::AppCore(SDL_Renderer* renderer, bool headless)
    : fonts_(MakeFonts()),
      renderer_(renderer, fonts_),
      stage_(pictures_, &fonts_),
      audio_(platform::AudioPlayer::Create(headless)),
      services_{runtime_, stage_, pictures_, renderer_, fonts_, *audio_, scenes_} {
    // First: the clips are made on the audio worker while the pictures are drawn here.
    platform::SoundSynth::RegisterAll(*audio_);
    ok_ = fonts_.Ok();
    if (!ok_) return;
    platform::ui::StockPictures::Register(pictures_, renderer_);
    platform::ui::CardPainter(fonts_).RegisterDeck(pictures_, renderer_);
    platform::sdl::RegisterPngFolder(platform::Assets::PathOf("pictures"), pictures_, renderer_);
    stage_.onButtonClick = [this](platform::ui::Button&) { audio_->Play(kClickClip); };
    update_ = runtime_.OnUpdate([this] {
        stage_.Update(static_cast<float>(runtime_.DeltaTime()), static_cast<float>(runtime_.UnscaledDeltaTime()));
    });
}

AppCore::~AppCore() {
    // The scene goes before the services it was built from. No later frame will release what
    // UnloadAll unloads, so that is done here.
    scene_.reset();
    scenes_.UnloadAll();
    scenes_.ReleaseUnloaded();
    update_.Reset();
}

void AppCore::Build(const SceneFactory& factory) {
    scene_ = factory(services_);
    stage_.Layout();
}

void AppCore::Frame(std::optional<double> seconds) {
    scenes_.ReleaseUnloaded();
    // Zero counts as a given time: Frame(0.0) steps by nothing, while an empty value ticks in real
    // time.
    if (seconds) runtime_.Step(*seconds);
    else runtime_.Tick();
    Redraw();
}

void AppCore::Advance(double seconds) {
    scenes_.ReleaseUnloaded();
    runtime_.Step(seconds);
    stage_.Layout();
}

platform::ui::Color AppCore::Backdrop() const { return scene_ ? scene_->Backdrop() : AppScene().Backdrop(); }

void AppCore::Redraw() {
    stage_.Layout();
    stage_.Draw(renderer_, Backdrop());
}

bool AppCore::FrameIfChanged(bool inPlace) {
    scenes_.ReleaseUnloaded();
    runtime_.Tick();
    stage_.Layout();
    const platform::ui::Color backdrop = Backdrop();
    // Recording costs a walk of the tree; drawing for real, far more, only on a change.
    stage_.Draw(recorder_, backdrop);
    if (!recorder_.Changed()) return false;
    const std::vector<platform::ui::Rect>& areas = recorder_.ChangedAreas();
    // A change with no listed area falls back to a full draw.
    if (!inPlace || areas.empty()) {
        stage_.Draw(renderer_, backdrop);
        return true;
    }
    // The rest of the target still shows the last frame: each changed area is drawn anew.
    for (const platform::ui::Rect& area : areas) {
        renderer_.SetFrameArea(area);
        stage_.Draw(renderer_, backdrop);
    }
    // Lifts the limit, or the next full draw would stay confined to the last area.
    renderer_.SetFrameArea(std::nullopt);
    return true;
}

}  // namespace orv
