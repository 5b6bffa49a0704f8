/*
 * Layers up to three sounds, each with its own SoundClipManager in sources_. Start fills a slot
 * and registers the frame callback if none is active; Frame then advances the players and frees
 * the finished ones. The runtime and audio player are held by reference and must outlive this
 * object.
 */
#include "gameui/FireworksSoundDublicator.h"

#include "gameui/SoundManager.h"
#include "platform/ui/Curve.h"

namespace orv {

FireworksSoundDublicator::FireworksSoundDublicator(platform::Runtime& runtime, platform::AudioPlayer& audio)
    : runtime_(runtime), audio_(audio) {}

FireworksSoundDublicator::~FireworksSoundDublicator() = default;

void FireworksSoundDublicator::PlayPrimary() { Start(Primary, primaryFireworks, 0); }

void FireworksSoundDublicator::OnEnable() {
    delayedStart_ = runtime_.After(kStartDelay, [this] {
        Start(Secondary, secondaryFireworks, secondaryFireworksStart);
        Start(Tertiary, triatryFireworks, triatryFireworksStart);
    });
}

void FireworksSoundDublicator::OnDisable() {
    // Without this, the two late sources would still start after the component was disabled.
    delayedStart_.Reset();
    for (auto& source : sources_) source.reset();
    frame_.Reset();
}

void FireworksSoundDublicator::FadeOutAudio() {
    for (auto& source : sources_) {
        if (source && !source->Finished()) source->StartFade(platform::ui::Curve::Line(0, 1, 1), false);
    }
}

void FireworksSoundDublicator::Start(Source source, const std::string& clip, double startSeconds) {
    // Checked at every start, so turning sound effects off during the delay also keeps the late
    // sources silent.
    if (!SoundManager::SoundState()) return;
    auto player = std::make_unique<SoundClipManager>(audio_);
    player->fadeDuration = fadeDuration;
    player->StartPlay(clip, startSeconds);
    // Starting a source again replaces its earlier player, so a faded one leaves no reduced volume
    // behind.
    sources_[source] = std::move(player);
    if (!frame_.Active()) frame_ = runtime_.OnUpdate([this] { Frame(); });
}

void FireworksSoundDublicator::Frame() {
    const auto deltaTime = static_cast<float>(runtime_.DeltaTime());
    bool playing = false;
    for (auto& source : sources_) {
        if (!source) continue;
        source->Update(deltaTime);
        if (source->Finished()) source.reset();
        else playing = true;
    }
    // The callback is dropped once nothing plays and no delayed start is pending; the next Start
    // registers it again.
    if (!playing && !delayedStart_.Active()) frame_.Reset();
}

}  // namespace orv
