#include "rewards/CalendarRewardPopUpView.h"

#include <utility>

#include "gameui/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

CalendarRewardPopUpView::CalendarRewardPopUpView(std::function<bool()> checkConnection, std::function<void()> refreshButton)
    : BasePopUp("CalendarPopUp"), claims(*this, std::move(checkConnection)), refreshButton_(std::move(refreshButton)) {
    content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 600});
    Image& panel = content->Add<Image>("CalendarPanel", "Panel");
    panel.type = Image::Type::Sliced;
    panel.borderScale = 0.6f;
    panel.Stretch();

    Text& title = panel.Add<Text>("CalendarTitle", "DAILY REWARDS", 34);
    title.bold = true;
    title.color = Theme::kGold;
    title.hAlign = Text::HAlign::Center;
    title.vAlign = Text::VAlign::Middle;
    title.Place({0.5f, 0}, {0.5f, 0}, {0, 20}, {600, 48});

    Button& close = panel.Add<Button>("CalendarClose", "Button_Red");
    close.type = Image::Type::Sliced;
    close.borderScale = 0.5f;
    close.Place({1, 0}, {1, 0}, {-16, 16}, {56, 56});
    Text& x = close.Add<Text>("CalendarCloseText", "X", 28);
    x.bold = true;
    x.hAlign = Text::HAlign::Center;
    x.vAlign = Text::VAlign::Middle;
    x.Stretch();
    close.AddClickHandler([this] { Hide(); });
    escapeButton = &close;

    Node& strip = panel.Add<Node>("CalendarStrip");
    strip.Place({0.5f, 0}, {0.5f, 0}, {0, 120}, {1008, 210});
    constexpr float kCardWidth = 132, kGap = 14;
    for (int32_t i = 0; i < kCards; ++i) {
        auto card = std::make_unique<CalendarRewardCard>(strip, i);
        card->root->Place({0, 0}, {0, 0}, {static_cast<float>(i) * (kCardWidth + kGap), 0}, {kCardWidth, 200});
        card->onTap = [this] {
            if (monthly) monthly->HideToolTipIfPresent();
        };
        weekly.cards.push_back(std::move(card));
    }

    Text& month = panel.Add<Text>("CalendarMonthTitle", "MONTHLY GIFTS", 22);
    month.bold = true;
    month.color = Theme::kGold;
    month.hAlign = Text::HAlign::Center;
    month.Place({0.5f, 0}, {0.5f, 0}, {0, 352}, {600, 30});
    Node& monthArea = panel.Add<Node>("CalendarMonthly");
    monthArea.Place({0.5f, 1}, {0.5f, 1}, {0, -40}, {1000, 170});
    monthly = std::make_unique<CalendarMonthlyComponent>(monthArea, [this] { claims.ClaimMontly(); });
}

void CalendarRewardPopUpView::Draw() {
    DrawWeekly();
    monthly->DrawMonthly();
}

void CalendarRewardPopUpView::DrawWeekly() {
    weekly.DrawWeekly([this] { claims.ClaimWeekly(); });
}

void CalendarRewardPopUpView::AnimateMonthlyProgress(int32_t) { monthly->AnimateBarAfterWeeklyClaim(); }

void CalendarRewardPopUpView::PresentClaimToolTipIfPossible(bool animated) {
    monthly->PresentClaimToolTipIfPossible(animated);
}

int32_t CalendarRewardPopUpView::SelectedGiftIndex() const { return monthly->toolTipDayIndex; }

void CalendarRewardPopUpView::PlayExitAnimFor(int32_t index) { monthly->PlayExitAnimFor(index); }

void CalendarRewardPopUpView::RefreshCalendarButton() {
    if (refreshButton_) refreshButton_();
}

void CalendarRewardPopUpView::Hide() {
    monthly->HideToolTipIfPresent();
    Show(false);
}

void CalendarRewardPopUpView::OnShow() { Draw(); }

void CalendarRewardPopUpView::Update(float deltaTime, float unscaledDeltaTime) {
    BasePopUp::Update(deltaTime, unscaledDeltaTime);
    sinceTimers_ += unscaledDeltaTime;
    if (sinceTimers_ >= 1) {
        sinceTimers_ = 0;
        weekly.UpdateTimers();
    }
}

}  // namespace orv
