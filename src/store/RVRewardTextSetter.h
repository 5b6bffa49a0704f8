#pragma once

namespace orv {

namespace platform::ui {
class Text;
}

// Writes "<sprite=0> " and the coins a rewarded video pays (RVBonusCoinAmount) into its label
// when created.
class RVRewardTextSetter {
public:
    explicit RVRewardTextSetter(platform::ui::Text& label);

    platform::ui::Text& label;
};

}  // namespace orv
