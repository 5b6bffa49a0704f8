#pragma once
#include <string>
#include <vector>

#include "platform/ui/Color.h"

namespace orv {

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

// The card-speed button: four indicators lit up to the current speed; a tap steps the
// speed 0, 1, 2, 3, 0 and saves it.
class GamePlaySpeedButton {
public:
    // Adds the indicators to `button` and reads the player's setting.
    explicit GamePlaySpeedButton(platform::ui::Button& button);

    void ToggleSpeed();
    void RefreshIndicators();

    int32_t currentSpeedIndex = 1;
    platform::ui::Button* button;
    std::vector<platform::ui::Image*> indicators;
    platform::ui::Color on = platform::ui::Color::FromBytes(170, 30, 10);
    platform::ui::Color off = platform::ui::Color::FromBytes(110, 70, 20, 110);
};

}  // namespace orv
