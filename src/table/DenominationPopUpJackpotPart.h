#pragma once
#include "platform/ui/Node.h"

namespace orv {

namespace platform::ui {
class Text;
}

// The denomination picker's jackpot qualification: the running jackpot amount, a tick for
// the denomination ($1 or more) and one for the bet (the maximum), and a not-qualified line
// shown unless both hold.
//
// Stable node names: "JackpotAmountLabel", "JackpotDenominationTick", "JackpotBetTick",
// "JackpotNotQualifiedLabel".
class DenominationPopUpJackpotPart : public platform::ui::Node {
public:
    explicit DenominationPopUpJackpotPart(std::string name = "DenominationPopUpJackpotPart");

    void Setup(bool tick1, bool tick2);

    platform::ui::Text* jackpotAmountLabel = nullptr;
    platform::ui::Text* tick1 = nullptr;
    platform::ui::Text* tick2 = nullptr;
    platform::ui::Text* notQualifiedLabel = nullptr;
};

}  // namespace orv
