#pragma once
#include <string>
#include <vector>

#include "platform/ui/Curve.h"
#include "platform/ui/Image.h"

namespace orv {

// One flying coin: from its start to the destination along a sideways arc, spinning
// through its pictures, scaled along scaleCurve; it destroys itself at the end (or only
// hides with shouldDestroyItSelf false). Positions are in its parent's space.
class CoinABMover : public platform::ui::Image {
public:
    explicit CoinABMover(std::string name = "FlyingCoin");

    platform::ui::Curve offsetHCurve;
    platform::ui::Curve scaleCurve;
    platform::ui::Curve speedCurve;
    float duration = 1;
    float offsetScale = 15;
    float offsetMulti = 1;
    float rotateSpeed = 0.05f;
    bool shouldDestroyItSelf = true;
    std::vector<std::string> frames;  // the spin's pictures

    // Starts the flight.
    void Fly(platform::ui::Vec2 from, platform::ui::Vec2 to);
    bool Arrived() const { return arrived_; }
    bool Finished() const { return finished_; }

    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    platform::ui::Vec2 from_;
    platform::ui::Vec2 to_;
    float elapsed_ = 0;
    float frameTime_ = 0;
    size_t frame_ = 0;
    bool flying_ = false;
    bool arrived_ = false;
    bool finished_ = false;
};

}  // namespace orv
