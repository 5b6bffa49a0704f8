#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace orv {

namespace platform::ui {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform::ui

// One card of the calendar's daily strip: its state, day, reward and the countdown tab to
// the next calendar day.
class CalendarRewardCard {
public:
    enum class DailyBonusCardState : int32_t { Claimed = 0, ClaimedToday = 1, Claimable = 2, NotClaimable = 3 };

    // Builds the card's elements under `parent` (`index` names them: "CalendarCard1"...).
    CalendarRewardCard(platform::ui::Node& parent, int32_t index);

    void Setup(DailyBonusCardState newState, int32_t newIndex, uint64_t newReward, int64_t newEndTime, bool newIsLast,
               std::function<void()> newClaimAction);
    // Applies the state to the elements.
    void Draw();
    void SetupTab(const std::string& text, bool isTimerActive);
    // Rewrites the countdown tab (once a second is enough).
    void UpdateTimer();
    // A tap: claims when the card is claimable.
    void OnClick();

    bool IsClaimed() const { return state == DailyBonusCardState::Claimed || state == DailyBonusCardState::ClaimedToday; }
    bool IsClaimable() const { return state == DailyBonusCardState::Claimable; }

    DailyBonusCardState state = DailyBonusCardState::NotClaimable;
    int32_t day = 0;
    uint64_t reward = 0;
    int64_t endTime = -1;
    bool isLast = false;
    bool initialized = false;
    std::function<void()> claimAction;
    // Runs before a tap's claim (the popup hides its tooltip).
    std::function<void()> onTap;

    platform::ui::Button* root = nullptr;
    platform::ui::Image* rays = nullptr;
    platform::ui::Image* background = nullptr;
    platform::ui::Text* claimedMark = nullptr;
    platform::ui::Text* dayLabel = nullptr;
    platform::ui::Text* amountLabel = nullptr;
    platform::ui::Image* tab = nullptr;
    platform::ui::Text* tabLabel = nullptr;

private:
    bool timerActive_ = false;
};

}  // namespace orv
