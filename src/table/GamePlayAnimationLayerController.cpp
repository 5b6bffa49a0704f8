/*
 * Shows timed particle bursts with sound over a layer node and takes them down again in two
 * stages. ShowFireworks fires one burst and repeats it from a runtime timer; HideFireworks starts
 * a routine that first stops new bursts and later calls OnDisable. Both cancel a pending hide
 * first, so the last call decides.
 */
#include "table/GamePlayAnimationLayerController.h"

#include <algorithm>
#include <utility>

#include "gameui/Theme.h"
#include "platform/runtime/WaitAwaiter.h"
#include "platform/ui/ParticleSystem.h"

namespace orv {

using namespace platform::ui;

namespace {
constexpr Color kBurstColors[] = {Theme::kGold, Color::FromBytes(255, 100, 90),
                                  Color::FromBytes(120, 200, 255), Color::FromBytes(170, 255, 120),
                                  Color::FromBytes(255, 140, 230)};
}

GamePlayAnimationLayerController::GamePlayAnimationLayerController(Node& layer,
                                                                   std::unique_ptr<FireworksSoundDublicator> sound)
    : fireworksSound(std::move(sound)), layer_(&layer) {
    instance = this;
    fireworks = &layer.Add<ParticleSystem>("Fireworks", 1600, "Particle_Spark");
    fireworks->Stretch();
    fireworks->gravity = {0, 160};
    fireworks->drag = 0.8f;
    layer.active = false;
}

GamePlayAnimationLayerController::~GamePlayAnimationLayerController() {
    // A newer controller may have taken instance over, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void GamePlayAnimationLayerController::Burst() {
    const Vec2 size = layer_->Size();
    ParticleSystem::Emission e;
    // Spread the bursts over the upper part of the screen in a fixed, lively order.
    const float fx = 0.15f + 0.7f * static_cast<float>((burstCount_ * 37) % 100) / 100.0f;
    // Counts 0 and 1 give heights of 0.15 and 0.3355 of the layer; stepping by 53 modulo 100
    // visits 100 different heights before repeating.
    const float fy = 0.15f + 0.35f * static_cast<float>((burstCount_ * 53) % 100) / 100.0f;
    e.position = {std::max(size.x, 1.0f) * fx, std::max(size.y, 1.0f) * fy};
    e.speedMin = 120;
    e.speedMax = 360;
    e.lifeMin = 0.8f;
    e.lifeMax = 1.6f;
    e.sizeStart = 14;
    e.sizeEnd = 3;
    e.colorStart = kBurstColors[burstCount_ % std::size(kBurstColors)];
    // Same colour at zero alpha, so a spark fades out over its life without changing hue.
    e.colorEnd = e.colorStart.WithAlpha(0);
    fireworks->Emit(90, e);
    ++burstCount_;
}

void GamePlayAnimationLayerController::ShowFireworks() {
    tasks_.CancelAll();
    layer_->active = true;
    showing_ = true;
    if (fireworksSound) {
        fireworksSound->OnDisable();
        fireworksSound->PlayPrimary();
        fireworksSound->OnEnable();
    }
    Burst();
    if (platform::Runtime* runtime = platform::Runtime::Current()) bursts_ = runtime->Every(0.45, [this] { Burst(); });
}

void GamePlayAnimationLayerController::HideFireworks(double delay) {
    tasks_.CancelAll();
    tasks_.Start(HideRoutine(this, delay), "GamePlayAnimationLayerController HideFireworks");
}

platform::Task<> GamePlayAnimationLayerController::HideRoutine(GamePlayAnimationLayerController* self, double delay) {
    // The waits add up: a delay of 3 fades the sound after 2 s and hides the layer after 5 s in
    // total.
    co_await platform::Wait(delay - 1);
    if (self->fireworksSound) self->fireworksSound->FadeOutAudio();
    // Dropping the registration stops new bursts, while sparks already emitted live out their time
    // or last until OnDisable clears them.
    self->bursts_.Reset();
    co_await platform::Wait(delay);
    self->OnDisable();
}

void GamePlayAnimationLayerController::OnDisable() {
    if (fireworksSound) fireworksSound->OnDisable();
    bursts_.Reset();
    fireworks->Clear();
    layer_->active = false;
    showing_ = false;
}

}  // namespace orv
