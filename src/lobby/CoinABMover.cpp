/*
 * Moves a coin by advancing a clock, elapsed_, at the pace of speedCurve and deriving position,
 * size and arrival from its share of duration. Fly must come first, since until then Update runs
 * only the base update. Curves left empty fall back to constant values: normal pace, no sideways
 * arc, a scale of 1.
 */
#include "lobby/CoinABMover.h"

#include <algorithm>
#include <cmath>

#include "lobby/AnimationEventManager.h"

namespace orv {

using platform::ui::Vec2;

namespace {
constexpr float kArrival = 0.97f;
}

CoinABMover::CoinABMover(std::string name) : Image(std::move(name)) {}

void CoinABMover::Fly(Vec2 from, Vec2 to) {
    from_ = from;
    to_ = to;
    elapsed_ = 0;
    flying_ = true;
    anchoredPosition = from;
    if (!frames.empty()) picture = frames[0];
}

void CoinABMover::Update(float deltaTime, float unscaledDeltaTime) {
    Image::Update(deltaTime, unscaledDeltaTime);
    if (!flying_) return;
    // Spin: the next picture every 1 / max(rotateSpeed, 1) seconds.
    frameTime_ += deltaTime;
    float step = 1 / std::max(rotateSpeed, 1.0f);
    while (!frames.empty() && frameTime_ >= step) {
        frameTime_ -= step;
        frame_ = (frame_ + 1) % frames.size();
        picture = frames[frame_];
    }
    float d = std::max(duration, 1e-3f);
    // duration is nominal: at a curve value of 0.55, a tenth of a second counts as 0.055.
    float speed = speedCurve.Empty() ? 1 : speedCurve.Evaluate(elapsed_ / d);
    elapsed_ += deltaTime * std::max(speed, 0.0f);
    float t = std::clamp(elapsed_ / d, 0.0f, 1.0f);
    Vec2 line = to_ - from_;
    float length = std::sqrt(line.x * line.x + line.y * line.y);
    // Unit normal of the path: a line of (3, 4) gives (-0.8, 0.6); a zero-length path gets none,
    // which avoids dividing by zero.
    Vec2 side = length > 0 ? Vec2{-line.y / length, line.x / length} : Vec2{};
    float arc = offsetHCurve.Empty() ? 0 : offsetHCurve.Evaluate(t);
    anchoredPosition = from_ + line * t + side * (arc * offsetScale * offsetMulti);
    float s = scaleCurve.Empty() ? 1 : scaleCurve.Evaluate(t);
    scale = {s, s};
    // The latch keeps the event to one per coin, as t can stay above the threshold for several
    // frames.
    if (t >= kArrival && !arrived_) {
        arrived_ = true;
        AnimationEventManager::OnCoinArrived.Raise();
    }
    if (elapsed_ > d) {
        flying_ = false;
        finished_ = true;
        if (shouldDestroyItSelf) Destroy();
        else active = false;
    }
}

}  // namespace orv
