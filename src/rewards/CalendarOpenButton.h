#pragma once
#include <string>

#include "platform/ui/Button.h"
#include "rewards/UiVisibility.h"

namespace orv {

class BasePopUp;

// The lobby's calendar button: its dot (`pip`) shows while something in the calendar can be
// claimed, refreshed whenever the button becomes visible and after every claim (Setup). A
// tap refreshes the connection state and opens the calendar popup through the popup
// helper, online or not; without a helper it opens `calendarRewardPopUp` itself.
class CalendarOpenButton : public platform::ui::Button {
public:
    static constexpr const char* kName = "CalendarButton";
    static constexpr const char* kPip = "CalendarButtonPip";

    explicit CalendarOpenButton(std::string name = kName);

    platform::ui::Node* pip = nullptr;
    BasePopUp* calendarRewardPopUp = nullptr;

    void Setup();
    void OnOpen();
    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    UiVisibility visibility_;
};

}  // namespace orv
