#pragma once
#include "platform/ui/Node.h"

namespace orv {

// A bar whose fill rectangle (anchored at its left edge) grows from minWidth to maxWidth.
class ProgressBar {
public:
    explicit ProgressBar(platform::ui::Node& bar) : bar(bar) {}

    // Width minWidth + clamp(pr, 0, 1) x (maxWidth - minWidth); the height is kept.
    void SetPosition(float pr);
    void PresentBarAs0Pr() { SetPosition(0); }
    void PresentBarAs50Pr() { SetPosition(0.5f); }
    void PresentBarAs100Pr() { SetPosition(1); }
    float Position() const { return position_; }

    platform::ui::Node& bar;
    float minWidth = 0;
    float maxWidth = 0;

private:
    float position_ = 0;
};

}  // namespace orv
