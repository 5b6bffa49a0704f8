/*
 * Shows the time left until an end moment read from the wall clock, while frame time merely paces
 * the refreshes.
 */
#include "store/IAPTimer.h"

#include "platform/ui/Text.h"
#include "rewards/Utils.h"

namespace orv {

IAPTimer::IAPTimer(std::string name) : Node(std::move(name)) {
    label = &Add<platform::ui::Text>("IAPTimerLabel", "", 22);
    label->Stretch();
    // With end still 0 this clears enabled and leaves the text blank until SetEndTime.
    UpdateTimerDisplay();
}

void IAPTimer::SetEndTime(int64_t newEndTime) {
    end = newEndTime;
    timerIsActive = true;
    enabled = true;
    UpdateTimerDisplay();
}

void IAPTimer::UpdateTimerDisplay() {
    if (!timerIsActive) return;
    const int64_t now = platform::Clock::NowUnixSeconds();
    enabled = now < end;
    label->SetText(enabled ? Utils::FormatTimer(static_cast<int32_t>(end)) : std::string());
}

void IAPTimer::Update(float deltaTime, float unscaledDeltaTime) {
    Node::Update(deltaTime, unscaledDeltaTime);
    if (!enabled || !timerIsActive) return;
    clock_ += deltaTime;
    // nextRefresh_ starts at 0, so the first enabled frame refreshes at once.
    if (clock_ < nextRefresh_) return;
    nextRefresh_ = clock_ + updateInterval;
    UpdateTimerDisplay();
}

}  // namespace orv
