#pragma once
#include <string>

#include "platform/ui/Curve.h"
#include "platform/ui/Image.h"

namespace orv {

// One halo pulse on the balance box: Hit starts it (ignored while one runs); over
// cycleDuration the halo's width and height scale and its alpha follow their curves,
// read at timeCurve(elapsed / cycleDuration).
class CoinBoxHaloAnimator : public platform::ui::Image {
public:
    explicit CoinBoxHaloAnimator(std::string name = "CoinBoxHalo", std::string picture = "Lobby_Halo");

    float cycleDuration = 0.2f;
    platform::ui::Curve widthCurve{{0, 0.9f}, {1, 1.5f, platform::ui::Ease::EaseOut}};
    platform::ui::Curve heightCurve{{0, 0.9f}, {1, 1.7f, platform::ui::Ease::EaseOut}};
    platform::ui::Curve timeCurve{{0, 0}, {1, 1}};
    platform::ui::Curve alphaCurve{{0, 0.9f}, {1, 0, platform::ui::Ease::EaseIn}};

    void Hit();
    bool Animating() const { return animating_; }
    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    bool animating_ = false;
    float elapsed_ = 0;
};

}  // namespace orv
