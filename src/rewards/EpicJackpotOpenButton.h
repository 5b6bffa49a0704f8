#pragma once
#include <string>

#include "platform/ui/Node.h"

namespace orv::platform::ui {
class Button;
class Text;
}  // namespace orv::platform::ui

namespace orv {

class BasePopUp;

// The lobby's epic jackpot button: shown only while an epic jackpot runs, with the time
// left; a tap opens `popUp` (the epic jackpot news).
//
// Stable node names: "EpicJackpotButton" (the button), "EpicJackpotButtonTimer".
class EpicJackpotOpenButton : public platform::ui::Node {
public:
    static constexpr const char* kButton = "EpicJackpotButton";
    static constexpr const char* kTimer = "EpicJackpotButtonTimer";

    explicit EpicJackpotOpenButton(std::string name = "EpicJackpotOpenButton");

    void Update(float deltaTime, float unscaledDeltaTime) override;

    platform::ui::Button* content = nullptr;
    platform::ui::Text* timerLabel = nullptr;
    BasePopUp* popUp = nullptr;
};

}  // namespace orv
