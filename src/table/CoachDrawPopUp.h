#pragma once
#include <functional>
#include <string>

#include "lobby/BasePopUp.h"

namespace orv {

namespace platform::ui {
class Text;
}

// The coach's question before a draw with a hold worth less than the best: both holds and
// their values, with "CoachDrawAnyway" ("Draw anyway") and "CoachUseBest" ("Use best").
class CoachDrawPopUp : public BasePopUp {
public:
    CoachDrawPopUp();

    // Opens with `text`; the chosen answer runs after the popup has closed.
    void Ask(const std::string& text, std::function<void()> drawAnyway, std::function<void()> useBest);

    platform::ui::Text* description = nullptr;

private:
    void Answer(bool useBest);

    std::function<void()> drawAnyway_;
    std::function<void()> useBest_;
};

}  // namespace orv
