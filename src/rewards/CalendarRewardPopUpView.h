#pragma once
#include <functional>
#include <memory>

#include "gameui/BasePopUp.h"
#include "rewards/CalendarMonthlyComponent.h"
#include "rewards/CalendarRewardPopUp.h"
#include "rewards/CalendarWeeklyComponent.h"
#include "rewards/ICalendarRewardView.h"

namespace orv {

// The calendar popup on screen: the daily strip of seven cards over the monthly bar with
// its gifts (on a portrait screen the strip in two rows, four cards over three); taps run
// the claims of CalendarRewardPopUp.
class CalendarRewardPopUpView : public BasePopUp, public ICalendarRewardView {
public:
    static constexpr int32_t kCards = 7;

    // `checkConnection` is the manual connection check; `refreshButton` refreshes the
    // lobby's calendar button (may be empty).
    CalendarRewardPopUpView(std::function<bool()> checkConnection, std::function<void()> refreshButton = {});

    // Redraws the strip and the bar from the record.
    void Draw();

    void DrawWeekly() override;
    void AnimateMonthlyProgress(int32_t fromDay) override;
    void PresentClaimToolTipIfPossible(bool animated) override;
    int32_t SelectedGiftIndex() const override;
    void PlayExitAnimFor(int32_t index) override;
    void RefreshCalendarButton() override;
    void Hide() override;

    void OnShow() override;
    void Update(float deltaTime, float unscaledDeltaTime) override;

    CalendarWeeklyComponent weekly;
    std::unique_ptr<CalendarMonthlyComponent> monthly;
    CalendarRewardPopUp claims;

private:
    // Places the strip's cards, the monthly title and bar for the screen's orientation.
    void Arrange(bool portrait);

    std::function<void()> refreshButton_;
    float sinceTimers_ = 0;
    bool portrait_ = false;
    platform::ui::Node* strip_ = nullptr;
    platform::ui::Node* monthTitle_ = nullptr;
    platform::ui::Node* monthArea_ = nullptr;
};

}  // namespace orv
