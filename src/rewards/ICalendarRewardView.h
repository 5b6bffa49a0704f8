#pragma once
#include <cstdint>

namespace orv {

// What the calendar claims ask of the calendar popup's screen: its daily strip, its
// monthly bar with the gift tooltip, the lobby's calendar button, and the popup itself.
class ICalendarRewardView {
public:
    virtual ~ICalendarRewardView() = default;

    // Redraws the daily strip from the record.
    virtual void DrawWeekly() = 0;
    // Animates the monthly bar from `fromDay` to the next cycle day.
    virtual void AnimateMonthlyProgress(int32_t fromDay) = 0;
    // Opens the claim tooltip on the next claimable gift, if there is one.
    virtual void PresentClaimToolTipIfPossible(bool animated) = 0;
    // The gift index held by the open tooltip.
    virtual int32_t SelectedGiftIndex() const = 0;
    // Plays the claim animation of the gift at `index`.
    virtual void PlayExitAnimFor(int32_t index) = 0;
    // Refreshes the calendar button's claimable dot.
    virtual void RefreshCalendarButton() = 0;
    virtual void Hide() = 0;
};

}  // namespace orv
