#pragma once
#include <string>

#include "store/RVPresentButton.h"

namespace orv {

// The rewarded-video offer as a card: the video button's coin, caption and coins, with a
// title, and the reward over a button face with a sparkle. Enabled, the reward reads in
// brownColor and the face and sparkle show; disabled, the title and the reward fade with the
// rest of the card.
// Node names: those of RVPresentButton, "<name>Title", "<name>Action" (the face),
// "<name>Reward", "<name>Sparkle".
class RVPresentCard : public RVPresentButton {
public:
    explicit RVPresentCard(std::string name = "RVPresentCard");

    static constexpr platform::ui::Color brownColor = platform::ui::Color::FromBytes(74, 40, 8);
    static constexpr platform::ui::Vec2 kSize{540, 130};

protected:
    void SetLook(bool available) override;

private:
    platform::ui::Text* reward_ = nullptr;
    platform::ui::Image* action_ = nullptr;
    platform::ui::Image* sparkle_ = nullptr;
};

}  // namespace orv
