/*
 * Builds the calendar button from an icon, a label and a dot, and drives it from three places. The
 * constructor wires clicks to OnOpen, Update watches for the button's appearance, and Setup copies
 * the calendar rules' current answer into the dot.
 */
#include "rewards/CalendarOpenButton.h"

#include "gameui/BasePopUp.h"
#include "online/ConnectivityManager.h"
#include "platform/ui/Text.h"
#include "rewards/CalendarRewardDataExtension.h"
#include "rewards/PopUpsHelper.h"

namespace orv {

using namespace platform::ui;

CalendarOpenButton::CalendarOpenButton(std::string name) : Button(std::move(name), "Button_Blue") {
    type = Image::Type::Sliced;
    borderScale = 0.5f;
    Image& icon = Add<Image>("CalendarButtonIcon", "Icon_Star");
    icon.preserveAspect = true;
    icon.Place({0, 0.5f}, {0, 0.5f}, {12, 0}, {28, 28});
    Text& label = Add<Text>("CalendarButtonLabel", "DAILY", 20);
    label.bold = true;
    label.hAlign = Text::HAlign::Center;
    label.vAlign = Text::VAlign::Middle;
    label.Stretch(40, 0, 8, 0);
    Image& dot = Add<Image>(kPip, "Icon_Heart");
    dot.color = Color::FromBytes(255, 64, 64);
    dot.preserveAspect = true;
    dot.Place({1, 0}, {0.5f, 0.5f}, {-6, 6}, {22, 22});
    dot.active = false;
    pip = &dot;
    AddClickHandler([this] { OnOpen(); });
}

void CalendarOpenButton::Setup() {
    if (pip) pip->active = CalendarRewardDataExtension::isClaimableNow();
}

void CalendarOpenButton::OnOpen() {
    ConnectivityManager::CheckInternetConnectionManualy();
    if (PopUpsHelper::Instance)
        PopUpsHelper::Instance->PresentCalendarRewardsPopUp();
    else if (calendarRewardPopUp)
        calendarRewardPopUp->Show(true);
}

void CalendarOpenButton::Update(float deltaTime, float unscaledDeltaTime) {
    Button::Update(deltaTime, unscaledDeltaTime);
    // The claim check runs on appearance rather than every frame, so a state that changes while
    // the button stays visible needs a separate call to Setup.
    if (visibility_.Appeared(*this)) Setup();
}

}  // namespace orv
