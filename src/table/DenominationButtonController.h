#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/Color.h"
#include "playerdata/EventSubscription.h"

namespace orv {

namespace platform::ui {
class Button;
class Node;
class Text;
}  // namespace platform::ui

// A denomination button: the table's main one (the current denomination) or one of the
// picker's grid; the jackpot denominations take the highlighted look.
class DenominationButtonController {
public:
    DenominationButtonController(platform::ui::Button& button, platform::ui::Text& label, bool isMain);

    // Label, colours and pictures for a grid index (or the current denomination when main);
    // a grid button shows its `currentMark` while its denomination is the current one.
    void SetupButton(bool isDisabled, int index);
    // Whether the button has the jackpot look.
    bool Styled() const { return styled_; }

    platform::ui::Button* button;
    platform::ui::Text* label;
    platform::ui::Node* currentMark = nullptr;
    std::string disabled = "Button_Grey";
    std::string regular = "Button_Blue";
    std::string regularClicked = "Button_Blue";
    std::string advanced = "Button_Gold";
    std::string advancedClicked = "Button_Gold";
    platform::ui::Color regularColor = platform::ui::Color::White();
    platform::ui::Color advancedColor = platform::ui::Color::FromBytes(70, 30, 0);
    bool isMain;

private:
    EventSubscription denominationChanged_;
    bool styled_ = false;
};

}  // namespace orv
