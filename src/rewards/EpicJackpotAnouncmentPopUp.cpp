/*
 * Builds the panel once in the constructor and runs the jackpot amount only while the popup is up.
 * OnShow puts a JackpotLabel on the `amount` text and fills the timer, and OnHide drops that label
 * again. The OK button, which is also the escape button, closes through Show(false).
 */
#include "rewards/EpicJackpotAnouncmentPopUp.h"

#include "gameui/PopUpPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/EpicJackpotRemainingTimeTimer.h"
#include "rewards/JackpotHeaderComponent.h"
#include "rewards/JackpotLabel.h"

namespace orv {

using namespace platform::ui;

EpicJackpotAnouncmentPopUp::EpicJackpotAnouncmentPopUp() : BasePopUp(kName) {
    Image& panel = PopUpPanel::Build(*this, std::string(kName) + "Panel", {640, 420}, "");
    header = &panel.Add<JackpotHeaderComponent>("EpicJackpotAnouncmentHeader", "MEGA JACKPOT", "EPIC JACKPOT WEEKEND!");
    header->Place({0.5f, 0}, {0.5f, 0}, {0, 18}, {560, 48});
    header->SetUpAsEpic();
    Text& message = PopUpPanel::AddText(panel, "EpicJackpotAnouncmentMessage", 1.1f);
    message.SetText("All weekend long the jackpot starts from a much higher floor. Play $1 or more at max bet to win it!");
    message.Stretch(40, 76, 40, 250);
    amount = &AddCenteredLabel(panel, kAmount, "", 46);
    amount->color = Color::FromBytes(120, 255, 140);
    amount->SetAnchors({0, 0.5f}, {1, 0.5f});
    amount->sizeDelta = {-40, 60};
    amount->anchoredPosition = {0, 10};
    timer = &panel.Add<EpicJackpotRemainingTimeTimer>(kTimer, 24);
    timer->hAlign = Text::HAlign::Center;
    timer->vAlign = Text::VAlign::Middle;
    timer->color = Color::FromBytes(255, 230, 140);
    timer->prefix = "Ends in ";
    timer->SetAnchors({0, 0.5f}, {1, 0.5f});
    timer->sizeDelta = {-40, 32};
    timer->anchoredPosition = {0, 62};
    Button& ok = PopUpPanel::AddButton(panel, kOk, "Let's play!", "Button_Green", 0, 240);
    ok.AddClickHandler([this] { Show(false); });
    escapeButton = &ok;
}

// Defined here because unique_ptr must see the whole JackpotLabel to delete it, and the header
// only declares it.
EpicJackpotAnouncmentPopUp::~EpicJackpotAnouncmentPopUp() = default;

void EpicJackpotAnouncmentPopUp::OnShow() {
    running_ = std::make_unique<JackpotLabel>(*amount);
    running_->Start();
    // Written at once so that no old or empty time shows before the timer's own Update.
    timer->SetText(timer->prefix + EpicJackpotRemainingTimeTimer::RemainingText());
}

void EpicJackpotAnouncmentPopUp::OnHide() {
    // A call that comes while isShowing still holds leaves the amount running.
    if (!isShowing) running_.reset();
}

}  // namespace orv
