/*
 * Plays a pulse by reading scale and opacity from curves at the elapsed share of cycleDuration,
 * and stays invisible between pulses.
 */
#include "lobby/CoinBoxHaloAnimator.h"

#include <algorithm>

namespace orv {

CoinBoxHaloAnimator::CoinBoxHaloAnimator(std::string name, std::string haloPicture)
    : Image(std::move(name), std::move(haloPicture)) {
    color.a = 0;
}

void CoinBoxHaloAnimator::Hit() {
    if (animating_) return;
    animating_ = true;
    elapsed_ = 0;
    // Applies the curves' starting values at once rather than on the next frame.
    Update(0, 0);
}

void CoinBoxHaloAnimator::Update(float deltaTime, float unscaledDeltaTime) {
    Image::Update(deltaTime, unscaledDeltaTime);
    if (!animating_) return;
    elapsed_ += deltaTime;
    float t = timeCurve.Evaluate(std::clamp(elapsed_ / std::max(cycleDuration, 1e-3f), 0.0f, 1.0f));
    scale = {widthCurve.Evaluate(t), heightCurve.Evaluate(t)};
    color.a = std::clamp(alphaCurve.Evaluate(t), 0.0f, 1.0f);
    if (elapsed_ >= cycleDuration) {
        animating_ = false;
        // Hides the halo even if alphaCurve ends above 0.
        color.a = 0;
    }
}

}  // namespace orv
