#pragma once
#include <functional>
#include <string>

#include "gameui/BasePopUp.h"

namespace orv {

namespace platform::ui {
class Text;
}

// The coach's lesson when a draw is submitted with a hold worth less than the best: the
// grade, the rule and both holds, with "CoachChangeHold" ("Change hold": back to the cards,
// which then hold the right cards) and "CoachUseBest" ("Use best": draw with the right hold).
class CoachDrawPopUp : public BasePopUp {
public:
    CoachDrawPopUp();

    // Opens with `text`; the chosen answer runs after the popup has closed.
    void Ask(const std::string& text, std::function<void()> changeHold, std::function<void()> useBest);

    platform::ui::Text* description = nullptr;

private:
    void Answer(bool useBest);

    std::function<void()> changeHold_;
    std::function<void()> useBest_;
};

}  // namespace orv
