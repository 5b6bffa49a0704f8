#pragma once
#include <string>

#include "platform/ui/Image.h"
#include "playerdata/JackpotWinEvent.h"

namespace orv::platform::ui {
class Text;
}

namespace orv {

// One row of the winners list: amount, name, variant and time since the win, on a
// background that alternates by row and marks the player's own wins.
class JackpotWinnersListElement : public platform::ui::Node {
public:
    explicit JackpotWinnersListElement(std::string name);

    void Setup(const JackpotWinEvent& eventObject, bool isYou, bool isEverySecond);

    platform::ui::Image* background = nullptr;
    platform::ui::Node* youTag = nullptr;
    platform::ui::Text* amount = nullptr;
    platform::ui::Text* displayName = nullptr;
    platform::ui::Text* variant = nullptr;
    platform::ui::Text* time = nullptr;
    platform::ui::Color color0 = platform::ui::Color::FromBytes(34, 40, 96);
    platform::ui::Color color1 = platform::ui::Color::FromBytes(24, 28, 70);
    platform::ui::Color colorYou = platform::ui::Color::FromBytes(30, 110, 60);

protected:
    // The name keeps clear of the YOU tag, in smaller letters where it is long.
    void ArrangeChildren(platform::ui::UiContext& ctx) override;
};

}  // namespace orv
