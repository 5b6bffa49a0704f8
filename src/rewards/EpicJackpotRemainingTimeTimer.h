#pragma once
#include <string>

#include "platform/ui/Text.h"

namespace orv {

// The time left in the running epic jackpot window, written every frame of the window.
class EpicJackpotRemainingTimeTimer : public platform::ui::Text {
public:
    explicit EpicJackpotRemainingTimeTimer(std::string name, int fontSize = 24);

    // FormatTimer to the window's end.
    static std::string RemainingText();

    // Written before the time left.
    std::string prefix;
    void Update(float deltaTime, float unscaledDeltaTime) override;
};

}  // namespace orv
