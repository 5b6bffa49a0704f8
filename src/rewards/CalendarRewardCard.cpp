/*
 * Builds one daily card from UI elements and repaints it from its stored fields. Setup stores the
 * values and calls Draw, which picks the picture, colours, texts and visibility from the state.
 * SetupTab and UpdateTimer handle the small tab on top, which holds either a fixed word or a
 * countdown. A tap goes through OnClick to the claim action given to Setup, so the card itself
 * changes no player data.
 */
#include "rewards/CalendarRewardCard.h"

#include <algorithm>
#include <utility>

#include "gameui/Theme.h"
#include "gameui/Utils.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CalendarPictures.h"
#include "rewards/Utils.h"

namespace orv {

using namespace platform::ui;

namespace {

const Color kColorOnGold = Color::FromBytes(90, 45, 0);
const Color kRegularTopColor = Color::FromBytes(255, 255, 255);
const Color kRegularBotColor = Theme::kGold;
const Color kClaimTopGradient = Color::FromBytes(255, 250, 200);

// The background picture and its tint by state; the strip's last card, whose texts are
// drawn in the colour on gold, is gold until it is claimed.
std::pair<const char*, Color> Background(CalendarRewardCard::DailyBonusCardState state, bool isLast) {
    // Both claimed states fall to the default and look the same, on the last card too; isLast
    // matters only while the card is not claimable.
    switch (state) {
        case CalendarRewardCard::DailyBonusCardState::Claimable: return {"Button_Grey", Color::FromBytes(255, 196, 60)};
        case CalendarRewardCard::DailyBonusCardState::NotClaimable:
            return {isLast ? CalendarPictures::kLastCard : "Button_Blue", Color::White()};
        default: return {"Button_Grey", Color::FromBytes(110, 110, 130)};
    }
}

// The time left to `endTime`; blank once it has passed.
std::string Remaining(int64_t endTime) {
    // An end time equal to the current second already counts as passed. The formatter is given the
    // end moment itself, not the seconds left.
    if (endTime <= platform::Clock::CurrentUnixTime()) return {};
    return Utils::FormatTimer(static_cast<int32_t>(endTime));
}

Text& CardText(Node& parent, const std::string& name, int size) {
    Text& t = parent.Add<Text>(name, "", size);
    t.bold = true;
    t.hAlign = Text::HAlign::Center;
    t.vAlign = Text::VAlign::Middle;
    return t;
}

}  // namespace

CalendarRewardCard::CalendarRewardCard(Node& parent, int32_t index) {
    const std::string name = "CalendarCard" + std::to_string(index + 1);
    root = &parent.Add<Button>(name);
    // The button itself draws nothing; the background child shows the state.
    root->normalLook.tint = root->pressedLook.tint = root->disabledLook.tint = Color{1, 1, 1, 0};
    // The handler holds this card's address, so the card must stay where it was built for as long
    // as the button can be tapped.
    root->AddClickHandler([this] { OnClick(); });
    rays = &root->Add<Image>(name + "Rays", "Lobby_Glow");
    rays->Stretch(-18, -18, -18, -18);
    rays->color = Color::FromBytes(255, 230, 120, 170);
    background = &root->Add<Image>(name + "Back", "Button_Blue");
    background->type = Image::Type::Sliced;
    background->borderScale = 0.5f;
    background->Stretch();
    dayLabel = &CardText(*root, name + "Day", 20);
    dayLabel->SetAnchors({0, 0}, {1, 0.3f});
    dayLabel->sizeDelta = {0, 0};
    dayLabel->anchoredPosition = {0, 10};
    claimedMark = &CardText(*root, name + "Claimed", 20);
    claimedMark->SetText("CLAIMED");
    claimedMark->color = Color::FromBytes(120, 255, 140);
    claimedMark->SetAnchors({0, 0.35f}, {1, 0.65f});
    claimedMark->sizeDelta = {0, 0};
    amountLabel = &CardText(*root, name + "Amount", 20);
    amountLabel->SetAnchors({0, 0.68f}, {1, 0.95f});
    amountLabel->sizeDelta = {0, 0};
    tab = &root->Add<Image>(name + "Tab", "Panel");
    tab->type = Image::Type::Sliced;
    tab->borderScale = 0.3f;
    tab->Place({0.5f, 0}, {0.5f, 1}, {0, 6}, {104, 26});
    // A sibling of the tab, so the tab's tint does not darken it.
    tabLabel = &CardText(*root, name + "TabText", 15);
    tabLabel->Place({0.5f, 0}, {0.5f, 1}, {0, 6}, {104, 26});
}

void CalendarRewardCard::Setup(DailyBonusCardState newState, int32_t newIndex, uint64_t newReward, int64_t newEndTime,
                               bool newIsLast, std::function<void()> newClaimAction) {
    state = newState;
    day = newIndex;
    reward = newReward;
    endTime = newEndTime;
    isLast = newIsLast;
    claimAction = std::move(newClaimAction);
    initialized = false;
    Draw();
}

// The same elements serve every state, so whatever one state shows or hides has to be set again
// here for the next.
void CalendarRewardCard::Draw() {
    initialized = true;
    const bool claimed = IsClaimed();
    const bool claimable = IsClaimable();
    const auto [picture, tint] = Background(state, isLast);
    background->picture = picture;
    background->color = tint;
    root->interactable = claimable;
    claimedMark->active = claimed;
    rays->active = claimable;

    const std::string dayText = "Day " + std::to_string(day);
    if (claimable) {
        // The labels swap roles on a claimable card: the day label carries the reward and the
        // amount label the word "Claim", while the tab stands in for the day.
        dayLabel->SetText(Utils::FormatAsUSCurrency(reward, false, false, false));
        dayLabel->color = kClaimTopGradient;
        amountLabel->SetText("Claim");
        amountLabel->color = kColorOnGold;
        amountLabel->active = true;
        SetupTab("Today", false);
    } else {
        dayLabel->SetText(dayText);
        dayLabel->color = kRegularTopColor.WithAlpha(claimed ? 0.2f : 1);
        amountLabel->SetText(Utils::FormatAsUSCurrency(reward, false, false, false));
        amountLabel->color = kRegularBotColor;
        amountLabel->active = !claimed;
        SetupTab("", endTime >= 0);
        // SetupTab switches the tab on, so this must come after it. A negative end time, such as
        // the default -1, means no countdown and hides the tab.
        tab->active = tabLabel->active = endTime >= 0;
    }
    if (isLast) {
        // Runs after both branches to override their colours. The alpha they chose is kept, so the
        // day on a claimed last card stays at 0.2.
        dayLabel->color = kColorOnGold.WithAlpha(dayLabel->color.a);
        amountLabel->color = kColorOnGold;
    }
    // The rays reach 18 units past the card's edges; as the last sibling the card is drawn over
    // its neighbours, which would otherwise cover them.
    if (claimable) root->SetAsLastSibling();
}

void CalendarRewardCard::SetupTab(const std::string& text, bool isTimerActive) {
    tab->active = tabLabel->active = true;
    timerActive_ = isTimerActive;
    tab->color = isTimerActive ? Color{0, 0, 0, 0.6f} : Color::FromBytes(60, 160, 70);
    tabLabel->color = Color::White();
    tabLabel->SetText(text);
    // Fills in the countdown at once, replacing the text just set; without this a timer tab would
    // stay blank until the next tick.
    UpdateTimer();
}

void CalendarRewardCard::UpdateTimer() {
    if (timerActive_) tabLabel->SetText(Remaining(endTime));
}

// onTap runs even when there is nothing to claim. The state is checked here as well, so a direct
// call cannot claim a card that is not claimable.
void CalendarRewardCard::OnClick() {
    if (onTap) onTap();
    if (IsClaimable() && claimAction) claimAction();
}

}  // namespace orv
