#pragma once
#include "gameui/BasePopUp.h"

namespace orv::platform::ui {
class Button;
class Text;
}  // namespace orv::platform::ui

namespace orv {

// The one-time news of the daily calendar. Presentable until the player has seen it; its
// button and its close button both record that it was presented (saved with a cloud
// push); the button also closes it.
class CalendarAnnouncmentPopUp : public BasePopUp {
public:
    static constexpr const char* kName = "CalendarAnnouncmentPopUp";
    static constexpr const char* kButton = "CalendarAnnouncmentButton";
    static constexpr const char* kClose = "CalendarAnnouncmentClose";

    CalendarAnnouncmentPopUp();

    static bool IsPresentable();
    void OnClick();
    void OnClose();
    // Writes the configured rewards into the message.
    void SetData();
    void OnShow() override { SetData(); }

    platform::ui::Text* message = nullptr;

private:
    static void MarkPresented();
};

}  // namespace orv
