/*
 * Builds the calendar popup's nodes, lays them out for landscape or portrait, and links the weekly
 * strip, the monthly bar and the claims. Taps reach claims through callbacks; claims answers
 * through the ICalendarRewardView overrides, which forward to the weekly or monthly component. The
 * constructor creates the nodes once and Arrange only moves them, so Arrange must run after the
 * cards and the bar exist.
 */
#include "rewards/CalendarRewardPopUpView.h"

#include <utility>

#include "gameui/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace orv {

using namespace platform::ui;

// claims keeps a reference to this popup as its view, so the popup must stay at one address while
// claims lives.
CalendarRewardPopUpView::CalendarRewardPopUpView(std::function<bool()> checkConnection, std::function<void()> refreshButton)
    : BasePopUp("CalendarPopUp"), claims(*this, std::move(checkConnection)), refreshButton_(std::move(refreshButton)) {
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
    strip_ = &strip;
    for (int32_t i = 0; i < kCards; ++i) {
        auto card = std::make_unique<CalendarRewardCard>(strip, i);
        // The null check is needed because the cards are built before the monthly component
        // further down.
        card->onTap = [this] {
            if (monthly) monthly->HideToolTipIfPresent();
        };
        weekly.cards.push_back(std::move(card));
    }

    Text& month = panel.Add<Text>("CalendarMonthTitle", "MONTHLY GIFTS", 22);
    month.bold = true;
    month.color = Theme::kGold;
    month.hAlign = Text::HAlign::Center;
    monthTitle_ = &month;
    Node& monthArea = panel.Add<Node>("CalendarMonthly");
    monthArea_ = &monthArea;
    monthly = std::make_unique<CalendarMonthlyComponent>(monthArea, [this] { claims.ClaimMontly(); });
    // Stored before the first Arrange so that Update compares the screen with the layout really in
    // place.
    portrait_ = Screen::Height() > Screen::Width();
    Arrange(portrait_);
}

void CalendarRewardPopUpView::Arrange(bool portrait) {
    constexpr float kCardWidth = 132, kCardHeight = 200, kGap = 14;
    constexpr float kMonthWidth = 1000, kMonthHeight = 170;
    if (!portrait) {
        content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 600});
        // Seven cards of 132 and six gaps of 14 make 924 + 84 = 1008, the strip's width.
        strip_->Place({0.5f, 0}, {0.5f, 0}, {0, 120}, {1008, 210});
        for (int32_t i = 0; i < kCards; ++i)
            weekly.cards[i]->root->Place({0, 0}, {0, 0}, {static_cast<float>(i) * (kCardWidth + kGap), 0}, {kCardWidth, kCardHeight});
        monthTitle_->Place({0.5f, 0}, {0.5f, 0}, {0, 352}, {600, 30});
        // Undoes the portrait scale; without it the bar would stay at 0.68 after turning back to
        // landscape.
        monthArea_->scale = {1, 1};
        monthArea_->Place({0.5f, 1}, {0.5f, 1}, {0, -40}, {kMonthWidth, kMonthHeight});
        return;
    }
    // Four cards over three, the bar below narrowed to the panel.
    constexpr float kRowGap = 18, kPanelWidth = 720, kMonthScale = 0.68f;
    const float stripWidth = 4 * kCardWidth + 3 * kGap;
    content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPanelWidth, 740});
    strip_->Place({0.5f, 0}, {0.5f, 0}, {0, 110}, {stripWidth, 2 * kCardHeight + kRowGap});
    for (int32_t i = 0; i < kCards; ++i) {
        const int32_t row = i / 4, column = i % 4;
        // The second row holds three cards, so it moves right by half a step, 146 / 2 = 73. It
        // then spans 73 to 497 of the 570 wide strip, leaving 73 on both sides.
        const float x = static_cast<float>(column) * (kCardWidth + kGap) + (row == 1 ? (kCardWidth + kGap) / 2 : 0);
        weekly.cards[i]->root->Place({0, 0}, {0, 0}, {x, static_cast<float>(row) * (kCardHeight + kRowGap)},
                                     {kCardWidth, kCardHeight});
    }
    // The strip ends at 110 + 400 + 18 = 528, and the title starts 26 below it, at 554.
    monthTitle_->Place({0.5f, 0}, {0.5f, 0}, {0, 110 + 2 * kCardHeight + kRowGap + 26}, {600, 30});
    // The bar keeps its 1000 wide inner layout and is shrunk as a whole: 1000 * 0.68 = 680 fits
    // the 720 wide panel.
    monthArea_->scale = {kMonthScale, kMonthScale};
    monthArea_->Place({0.5f, 1}, {0.5f, 1}, {0, -30}, {kMonthWidth, kMonthHeight});
}

void CalendarRewardPopUpView::Draw() {
    DrawWeekly();
    monthly->DrawMonthly();
}

void CalendarRewardPopUpView::DrawWeekly() {
    weekly.DrawWeekly([this] { claims.ClaimWeekly(); });
}

// The start day is ignored; the monthly component is not given it.
void CalendarRewardPopUpView::AnimateMonthlyProgress(int32_t) { monthly->AnimateBarAfterWeeklyClaim(); }

void CalendarRewardPopUpView::PresentClaimToolTipIfPossible(bool animated) {
    monthly->PresentClaimToolTipIfPossible(animated);
}

int32_t CalendarRewardPopUpView::SelectedGiftIndex() const { return monthly->toolTipDayIndex; }

void CalendarRewardPopUpView::PlayExitAnimFor(int32_t index) { monthly->PlayExitAnimFor(index); }

void CalendarRewardPopUpView::RefreshCalendarButton() {
    // Calling an empty std::function would throw, and the callback is optional.
    if (refreshButton_) refreshButton_();
}

void CalendarRewardPopUpView::Hide() {
    monthly->HideToolTipIfPresent();
    Show(false);
}

void CalendarRewardPopUpView::OnShow() { Draw(); }

void CalendarRewardPopUpView::Update(float deltaTime, float unscaledDeltaTime) {
    BasePopUp::Update(deltaTime, unscaledDeltaTime);
    // A square screen counts as landscape. Layout runs again only when the orientation flips, not
    // on other size changes.
    if (const bool portrait = Screen::Height() > Screen::Width(); portrait != portrait_) {
        portrait_ = portrait;
        Arrange(portrait_);
    }
    // Unscaled time keeps the countdowns refreshing when game time is slowed or paused.
    sinceTimers_ += unscaledDeltaTime;
    if (sinceTimers_ >= 1) {
        sinceTimers_ = 0;
        weekly.UpdateTimers();
    }
}

}  // namespace orv
