/*
 * Draws the monthly part of the calendar: a progress bar with a marker for each configured gift,
 * and one shared tooltip that shows an amount and, for a claimable gift, a claim button. The
 * constructor creates the nodes once; DrawMonthly then refreshes them from the player data and the
 * remote configuration. Taps and automatic offers both end in Present, which records the gift in
 * toolTipDayIndex. The claim itself is left to the callback given to the constructor.
 */
#include "rewards/CalendarMonthlyComponent.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "gameui/Theme.h"
#include "gameui/Utils.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CalendarPictures.h"
#include "rewards/CalendarRewardDataExtension.h"

namespace orv {

using namespace platform::ui;
using platform::Log;
using Calendar = CalendarRewardDataExtension;

namespace {

// Used both as the bar's full width and for spacing the markers, so that a progress fraction and a
// marker position refer to the same length.
constexpr float kTrackWidth = 900;
constexpr float kMarkerSize = 76;

Text& Label(Node& parent, const std::string& name, const std::string& text, int size) {
    Text& t = parent.Add<Text>(name, text, size);
    t.bold = true;
    t.hAlign = Text::HAlign::Center;
    t.vAlign = Text::VAlign::Middle;
    return t;
}

// Days and amounts are parallel lists. Taking the shorter length keeps an index below this count
// valid in both; without a configuration there are no gifts.
size_t GiftCount() {
    const RCCalendarRewardData* rc = Calendar::RcData();
    return rc ? std::min(rc->calendarRewardingDays.size(), rc->calendarRewardAmounts.size()) : 0;
}

}  // namespace

CalendarMonthlyComponent::CalendarMonthlyComponent(Node& area, std::function<void()> claimMonthly)
    : track_(area.Add<Image>("CalendarBarBack", "ProgressBar_Back")),
      bar_(track_.Add<Image>("CalendarBarFill", "ProgressBar_Fill")) {
    auto& back = static_cast<Image&>(track_);
    back.type = Image::Type::Sliced;
    back.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {kTrackWidth, 22});
    auto& fill = static_cast<Image&>(bar_.bar);
    fill.type = Image::Type::Sliced;
    fill.Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 22});
    bar_.minWidth = 0;
    bar_.maxWidth = kTrackWidth;

    const size_t n = GiftCount();
    for (size_t i = 0; i < n; ++i) {
        // Markers are spaced evenly by index, not by day: five gifts stand at 0, 225, 450, 675 and
        // 900. A single gift stands at 0, which also avoids dividing by n - 1 = 0.
        const float x = n > 1 ? kTrackWidth * static_cast<float>(i) / static_cast<float>(n - 1) : 0;
        Gift gift;
        const std::string n = std::to_string(i);
        gift.rays = &track_.Add<Image>("CalendarGiftRays" + n, "Lobby_Glow");
        gift.rays->Place({0, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kMarkerSize * 1.8f, kMarkerSize * 1.8f});
        gift.rays->color = Color::FromBytes(255, 230, 120, 200);
        gift.rays->active = false;
        gift.marker = &track_.Add<Button>("CalendarGift" + n, CalendarPictures::kGiftLocked);
        gift.marker->preserveAspect = true;
        gift.marker->Place({0, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kMarkerSize, kMarkerSize});
        gift.tick = &Label(*gift.marker, "CalendarGiftTick" + n, "\xE2\x9C\x94", 30);
        gift.tick->Place({1, 1}, {1, 1}, {6, 4}, {32, 32});
        gift.tick->color = Color::FromBytes(90, 240, 110);
        gift.amount = &Label(*gift.marker, "CalendarGiftAmount" + n, "", 18);
        gift.amount->Place({0.5f, 0}, {0.5f, 1}, {0, 0}, {120, 22});
        gift.amount->color = Theme::kGold;
        gift.label = &Label(*gift.marker, "CalendarGiftDay" + n, "", 16);
        gift.label->Place({0.5f, 1}, {0.5f, 0}, {0, 2}, {90, 22});
        // The handler keeps the index, since gift is a local that is copied into gifts_ at the end
        // of the pass.
        const auto index = static_cast<int32_t>(i);
        gift.marker->AddClickHandler([this, index] { DrawToolTipAt(index); });
        gifts_.push_back(gift);
    }

    toolTip_ = &area.Add<Image>("CalendarToolTip", "Panel");
    toolTip_->type = Image::Type::Sliced;
    toolTip_->borderScale = 0.5f;
    toolTip_->Place({0.5f, 0.5f}, {0.5f, 1}, {0, -32}, {220, 110});
    toolTipAmount_ = &Label(*toolTip_, "CalendarToolTipAmount", "", 24);
    toolTipAmount_->color = Theme::kGold;
    toolTipAmount_->Place({0.5f, 0}, {0.5f, 0}, {0, 8}, {200, 36});
    claimButton_ = &toolTip_->Add<Button>("CalendarToolTipClaim", "Button_Green");
    claimButton_->type = Image::Type::Sliced;
    claimButton_->borderScale = 0.5f;
    claimButton_->Place({0.5f, 1}, {0.5f, 1}, {0, -10}, {150, 48});
    Label(*claimButton_, "CalendarToolTipClaimText", "CLAIM", 22).Stretch();
    // The callback takes no argument; which gift is meant is held in toolTipDayIndex.
    claimButton_->AddClickHandler(std::move(claimMonthly));
    claimButton_->active = false;
    toolTip_->active = false;
}

void CalendarMonthlyComponent::DrawMonthly() {
    const RCCalendarRewardData* rc = Calendar::RcData();
    if (Calendar::Data() == nullptr || rc == nullptr) {
        Log::Line("User data or rcData is null");
        return;
    }
    const int32_t today = Calendar::CurrentMonthModuloDay();
    bar_.SetPosition(CalculateProgress(today));
    // The markers date from construction while the configuration is read anew, so both lengths
    // limit the loop.
    for (size_t i = 0; i < gifts_.size() && i < GiftCount(); ++i) {
        const int32_t day = rc->calendarRewardingDays[i];
        const bool claimed = Calendar::CanClaimMonthly(day, today) == CalendarGiftState::Claimed;
        const bool claimable = Calendar::CanClaimMonthly(day, today) == CalendarGiftState::Awailable;
        Gift& gift = gifts_[i];
        gift.tick->active = claimed;
        gift.rays->active = claimable;
        gift.label->SetText("Day " + std::to_string(day));
        gift.label->color = Color::White().WithAlpha(claimed ? 0.2f : 1);
        gift.amount->SetText(Utils::FormatAsUSCurrency(rc->calendarRewardAmounts[i], false, false, false));
        gift.amount->color = gift.amount->color.WithAlpha(claimed ? 0.35f : 1);
        // Future and no longer claimable gifts share the locked picture; only the available and
        // claimed states have their own.
        gift.marker->picture = claimable ? CalendarPictures::kGiftReady
                               : claimed ? CalendarPictures::kGiftClaimed
                                         : CalendarPictures::kGiftLocked;
    }
    CalendarRewardData* data = Calendar::Data();
    // The monthly gift is offered by itself only after today's weekly card has been claimed. Until
    // then the player can still open a tooltip by tapping a marker.
    if (!Calendar::MonthlyClaimableDays().empty() && Calendar::WasWeeklyClaimedToday(*data))
        PresentClaimToolTipIfPossible(true);
}

// Moves the bar from today's position to that of the next day. The update subscription is kept in
// barAnimation_ and dropped once barAnimateDuration has passed; without a runtime there are no
// frames to animate with, so the bar jumps to its end position.
void CalendarMonthlyComponent::AnimateBarAfterWeeklyClaim() {
    const int32_t day = Calendar::CurrentMonthModuloDay();
    const float start = CalculateProgress(day);
    const float end = CalculateProgress(day + 1);
    platform::Runtime* runtime = platform::Runtime::Current();
    if (runtime == nullptr) {
        bar_.SetPosition(end);
        return;
    }
    // Shared so that the elapsed time carries over from frame to frame, even if the callback
    // object is copied.
    auto elapsed = std::make_shared<float>(0.0f);
    barAnimation_ = runtime->OnUpdate([this, runtime, elapsed, start, end] {
        *elapsed += static_cast<float>(runtime->DeltaTime());
        bar_.SetPosition(start + std::clamp(*elapsed / barAnimateDuration, 0.0f, 1.0f) * (end - start));
        if (*elapsed >= barAnimateDuration) barAnimation_.Reset();
    });
}

// Turns a day of the month into a fraction of the bar, interpolating between neighbouring gift
// days, which must be ascending. With days 7, 14, 21, 28 and day 18, i becomes 1, left is 1/3,
// right is 2/3 and f is 4/7, giving about 0.52.
float CalendarMonthlyComponent::CalculateProgress(int32_t currentDay) {
    const RCCalendarRewardData* rc = Calendar::RcData();
    if (rc == nullptr || rc->calendarRewardingDays.empty()) {
        Log::Line("rcData or calendarRewardingDays is null or empty");
        return 0;
    }
    const std::vector<int32_t>& days = rc->calendarRewardingDays;
    const size_t n = days.size();
    // One gift has no neighbour to interpolate towards: days[1] would be out of range and n - 1
    // zero.
    if (n == 1) return currentDay >= days[0] ? 1.0f : 0.0f;
    const auto day = static_cast<float>(currentDay);
    if (currentDay < days[1]) return day / static_cast<float>(days[1]) / static_cast<float>(n);
    if (currentDay >= days[n - 1]) return 1;
    // The last day is later than currentDay here, so the loop stops with i + 1 still in range. The
    // strict comparison keeps a gift day at the end of its segment: day 21 in the example gives i
    // = 1 and f = 1, so 2/3, exactly where the third marker stands.
    size_t i = 0;
    while (i + 1 < n && days[i + 1] < currentDay) ++i;
    const float left = static_cast<float>(i) / static_cast<float>(n - 1);
    const float right = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    float f = 0;
    // Two equal neighbouring days would otherwise divide by zero.
    if (currentDay >= days[i] && days[i + 1] != days[i])
        f = static_cast<float>(std::min(days[i + 1], currentDay) - days[i]) / static_cast<float>(days[i + 1] - days[i]);
    return left + std::clamp(f, 0.0f, 1.0f) * (right - left);
}

// Any marker can be tapped; a gift that is not available shows its amount without the claim
// button.
void CalendarMonthlyComponent::DrawToolTipAt(int32_t dayIndex) {
    const RCCalendarRewardData* rc = Calendar::RcData();
    if (rc == nullptr || dayIndex < 0 || static_cast<size_t>(dayIndex) >= GiftCount()) return;
    const CalendarGiftState state =
        Calendar::CanClaimMonthly(rc->calendarRewardingDays[static_cast<size_t>(dayIndex)], Calendar::CurrentMonthModuloDay());
    Present(dayIndex, state == CalendarGiftState::Awailable);
}

void CalendarMonthlyComponent::Present(int32_t dayIndex, bool canClaim) {
    const RCCalendarRewardData* rc = Calendar::RcData();
    if (rc == nullptr || dayIndex < 0 || static_cast<size_t>(dayIndex) >= gifts_.size()) return;
    toolTipDayIndex = dayIndex;
    const Node& marker = *gifts_[static_cast<size_t>(dayIndex)].marker;
    // Marker positions count from the track's left end, the tooltip's from the centre of the area.
    // A marker at 225 therefore puts the tooltip at 225 - 450 = -225.
    toolTip_->anchoredPosition.x = marker.anchoredPosition.x - kTrackWidth / 2;
    // The taller size makes room for the claim button below the amount.
    toolTip_->sizeDelta.y = canClaim ? 110 : 56;
    toolTipAmount_->SetText(
        Utils::FormatAsUSCurrency(rc->calendarRewardAmounts[static_cast<size_t>(dayIndex)], false, false, false));
    claimButton_->active = canClaim;
    toolTip_->active = true;
    toolTipVisible = true;
}

void CalendarMonthlyComponent::HideToolTipIfPresent() {
    if (!toolTipVisible) return;
    toolTip_->active = false;
    claimButton_->active = false;
    toolTipVisible = false;
}

// Chooses the gift to offer and presents it with the claim button. With today set and several
// gifts claimable, today's gift is preferred; in other cases the first claimable one is taken. If
// days 7 and 14 are claimable on day 14, true selects 14 and false selects 7.
void CalendarMonthlyComponent::PresentClaimToolTipIfPossible(bool today) {
    const RCCalendarRewardData* rc = Calendar::RcData();
    const std::vector<int32_t> claimable = Calendar::MonthlyClaimableDays();
    if (rc == nullptr || claimable.empty()) return;
    const auto indexOf = [rc](int32_t day) {
        const auto& days = rc->calendarRewardingDays;
        return static_cast<int32_t>(std::find(days.begin(), days.end(), day) - days.begin());
    };
    const int32_t first = indexOf(claimable[0]);
    int32_t a = Calendar::MonthlyPossibleTodaysRewardIndex();
    // The -1 test must come first because a is used as an index right after it. Today's gift may
    // also be claimed already, and then the first claimable one replaces it.
    if (a == -1 || std::find(claimable.begin(), claimable.end(), rc->calendarRewardingDays[static_cast<size_t>(a)]) ==
                       claimable.end())
        a = first;
    const int32_t target = today && claimable.size() > 1 ? a : first;
    if (target < 0 || static_cast<size_t>(target) >= gifts_.size()) {
        Log::Line("giftUIController.elements is null or index out of range.");
        return;
    }
    // Set ahead of the delay, so the chosen gift is known during the 0.3 s before the tooltip
    // appears.
    toolTipDayIndex = target;
    if (platform::Runtime* runtime = platform::Runtime::Current())
        delayed_ = runtime->After(0.3, [this, target] { Present(target, true); });
    else
        Present(target, true);
}

// Takes a gift index, not a day. It shows the tick at once and hides the tooltip; the claimed
// picture and the faded texts follow with the next DrawMonthly.
void CalendarMonthlyComponent::PlayExitAnimFor(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= gifts_.size()) return;
    gifts_[static_cast<size_t>(index)].tick->active = true;
    HideToolTipIfPresent();
}

}  // namespace orv
