/*
 * Runs the coin flight of a grant as coroutines in a task scope. RegisterLocationsAndStart stores
 * the endpoints and starts the label, then Play launches Spawn, which places coins one by one and
 * sends each off. The spawning_ counter and the coins under the layer together decide Busy, which
 * Landed polls each frame before calling back.
 */
#include "lobby/ABAnimController.h"

#include <algorithm>
#include <cmath>

#include "gameui/CoinGranter.h"
#include "lobby/CoinABMover.h"
#include "platform/random/Random.h"
#include "platform/runtime/WaitAwaiter.h"

namespace orv {

using platform::ui::Vec2;

namespace {
constexpr int kTriesPerCoin = 100;
constexpr float kPi = 3.14159265f;
}  // namespace

ABAnimController::ABAnimController(platform::Runtime& runtime, platform::ui::Node& layer, platform::ui::Text& label,
                                   std::function<std::string(uint64_t)> formatAmount)
    : runtime_(runtime), layer_(layer), label_(label, std::move(formatAmount)), tasks_(&runtime) {
    Instance = this;
}

ABAnimController::~ABAnimController() {
    // The coroutines use this object's members, so they are stopped before anything is torn down.
    tasks_.CancelAll();
    // A controller built later may have taken over Instance, which must then stay.
    if (Instance == this) Instance = nullptr;
}

float ABAnimController::Random01() const { return static_cast<float>(platform::Random::Shared().Range(0, 1 << 20)) / (1 << 20); }

void ABAnimController::RegisterLocationsAndStart(const CoinGranter& start, platform::ui::Node& end, uint64_t coinAmount) {
    startPoint_ = start.GrantWorldPosition();
    end_ = &end;
    label_.SetupGrantedCoinTextAndAnimate(start, coinAmount);
    Play();
}

void ABAnimController::Play() {
    if (startEvent) startEvent();
    // Until RegisterLocationsAndStart has supplied a destination, only startEvent runs.
    if (!end_) return;
    Vec2 start = layer_.WorldToLocal(startPoint_);
    Vec2 end = layer_.WorldToLocal(end_->WorldCenter());
    // Raised before the task starts and lowered at the end of Spawn, so overlapping flights are
    // each counted.
    ++spawning_;
    tasks_.Start(Spawn(start, end), "CoinSpawn");
}

platform::Task<void> ABAnimController::Spawn(Vec2 start, Vec2 end) {
    std::vector<Vec2> placed;
    // With the default 40 by 40 coin at scale 1, centres stay at least 60 units apart.
    const float apart = 1.5f * coinScale * std::max(coinSize.x, coinSize.y);
    for (int i = 0; i < coinCount; ++i) {
        // The first random point in the circle far enough from every coin so far.
        bool found = false;
        Vec2 at;
        for (int attempt = 0; attempt < kTriesPerCoin && !found; ++attempt) {
            // The square root spreads points evenly over the circle's area; a plain random radius
            // would crowd them at the centre.
            float r = radius * std::sqrt(Random01()), a = 2 * kPi * Random01();
            at = start + Vec2{r * std::cos(a), r * std::sin(a)};
            found = std::all_of(placed.begin(), placed.end(), [&](Vec2 p) {
                Vec2 d = p - at;
                return d.x * d.x + d.y * d.y >= apart * apart;
            });
        }
        // When all tries fail, this coin is skipped, so a small radius yields fewer than coinCount
        // coins.
        if (found) {
            placed.push_back(at);
            auto& coin = layer_.Add<CoinABMover>("FlyingCoin");
            coin.Place({0, 0}, {0.5f, 0.5f}, at, coinSize);
            coin.scale = {coinScale, coinScale};
            coin.frames = coinFrames;
            coin.offsetHCurve = offsetHCurve;
            coin.scaleCurve = scaleCurve;
            coin.speedCurve = speedCurve;
            coin.offsetMulti = offsetMulti;
            coin.rotateSpeed = rotateSpeed;
            Vec2 d = end - at;
            // A distance of 500 at speed 1000 takes 0.5 s; the floor of 1 prevents division by
            // zero or a negative duration.
            coin.duration = std::sqrt(d.x * d.x + d.y * d.y) / std::max(speed, 1.0f);
            coin.Fly(at, end);
        }
        co_await platform::Wait(spawnDelay);
    }
    --spawning_;
}

size_t ABAnimController::CoinsFlying() const {
    size_t n = 0;
    for (const auto& child : layer_.Children()) {
        // Destroyed coins can still be listed among the children, so they are left out.
        if (!child->Destroyed() && dynamic_cast<const CoinABMover*>(child.get())) ++n;
    }
    return n;
}

// Between two spawns no coin may be in the air, so spawning_ keeps this true until the last one is
// out.
bool ABAnimController::Busy() const { return spawning_ > 0 || CoinsFlying() > 0; }

void ABAnimController::WhenLanded(std::function<void()> done) {
    if (!Busy()) {
        if (done) done();
        return;
    }
    tasks_.Start(Landed(std::move(done)), "CoinsLanded");
}

// Busy covers the whole controller, so a flight started while waiting delays the callback too.
platform::Task<void> ABAnimController::Landed(std::function<void()> done) {
    while (Busy()) co_await platform::NextFrame();
    if (done) done();
}

}  // namespace orv
