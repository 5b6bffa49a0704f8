/*
 * Builds a lesson popup with two buttons and keeps one callback for each. Ask stores the callbacks
 * and shows the text, then either button goes through Answer, which closes the popup and passes
 * the chosen callback on to run afterwards.
 */
#include "table/CoachDrawPopUp.h"

#include "gameui/PopUpPanel.h"
#include "gameui/TablePictures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

CoachDrawPopUp::CoachDrawPopUp() : BasePopUp("CoachDrawPopUp") {
    Image& panel = PopUpPanel::Build(*this, "CoachDrawPanel", {640, 360}, "LESSON");
    description = &PopUpPanel::AddText(panel, "CoachDrawText", 1.2f);
    description->Stretch(40, 70, 40, 100);
    PopUpPanel::AddButton(panel, "CoachChangeHold", "Change hold", TablePictures::kButton, -140, 240)
        .AddClickHandler([this] { Answer(false); });
    PopUpPanel::AddButton(panel, "CoachUseBest", "Use best", TablePictures::kActionButton, 140, 240)
        .AddClickHandler([this] { Answer(true); });
}

void CoachDrawPopUp::Ask(const std::string& text, std::function<void()> changeHold, std::function<void()> useBest) {
    description->SetText(text);
    changeHold_ = std::move(changeHold);
    useBest_ = std::move(useBest);
    Show(true);
}

// Both callbacks are cleared before closing, so a second click finds nothing to run, and an answer
// that calls Ask again does not lose its new callbacks.
void CoachDrawPopUp::Answer(bool useBest) {
    std::function<void()> answer = std::move(useBest ? useBest_ : changeHold_);
    changeHold_ = nullptr;
    useBest_ = nullptr;
    Close([answer = std::move(answer)] {
        if (answer) answer();
    });
}

}  // namespace orv
