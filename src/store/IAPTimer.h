#pragma once
#include <cstdint>

#include "platform/ui/Node.h"

namespace orv {

namespace platform::ui {
class Text;
}

// A countdown label to `end`: "{d}d {h}h" or "{h}h {m}m", refreshed once a second while
// the end lies ahead; blank and no longer refreshing once it has passed.
class IAPTimer : public platform::ui::Node {
public:
    explicit IAPTimer(std::string name = "IAPTimer");

    void SetEndTime(int64_t newEndTime);
    void UpdateTimerDisplay();
    void Update(float deltaTime, float unscaledDeltaTime) override;

    platform::ui::Text* label = nullptr;
    int64_t end = 0;
    bool timerIsActive = true;
    // Refreshing stops once the end has passed (SetEndTime starts it again).
    bool enabled = true;
    float updateInterval = 1.0f;

private:
    double clock_ = 0;
    double nextRefresh_ = 0;
};

}  // namespace orv
