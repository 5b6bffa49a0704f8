#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "rewards/ProgressBar.h"

namespace orv {

namespace platform::ui {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform::ui

// The calendar's monthly bar: progress through the 30-day cycle, one marker per configured
// gift and the tooltip from which a gift is claimed.
class CalendarMonthlyComponent {
public:
    static constexpr float barAnimateDuration = 0.3f;

    // Builds the bar, one marker per configured gift and the tooltip inside `area`;
    // the tooltip's claim button runs `claimMonthly`.
    CalendarMonthlyComponent(platform::ui::Node& area, std::function<void()> claimMonthly);

    void DrawMonthly();
    void AnimateBarAfterWeeklyClaim();
    // The bar position for a cycle day: gift i sits at i / (n - 1).
    static float CalculateProgress(int32_t currentDay);
    void DrawToolTipAt(int32_t dayIndex);
    void HideToolTipIfPresent();
    void PresentClaimToolTipIfPossible(bool today);
    void PlayExitAnimFor(int32_t index);

    ProgressBar& Bar() { return bar_; }
    int32_t toolTipDayIndex = -1;
    bool toolTipVisible = false;

private:
    struct Gift {
        platform::ui::Button* marker = nullptr;
        platform::ui::Image* rays = nullptr;
        platform::ui::Text* amount = nullptr;
        platform::ui::Text* label = nullptr;
        platform::ui::Text* tick = nullptr;
    };
    void Present(int32_t dayIndex, bool canClaim);

    platform::ui::Node& track_;
    ProgressBar bar_;
    std::vector<Gift> gifts_;
    platform::ui::Image* toolTip_ = nullptr;
    platform::ui::Text* toolTipAmount_ = nullptr;
    platform::ui::Button* claimButton_ = nullptr;
    platform::Runtime::Registration barAnimation_;
    platform::Runtime::Registration delayed_;
};

}  // namespace orv
