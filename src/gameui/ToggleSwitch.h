#pragma once
#include <functional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Curve.h"

namespace orv {

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

// An on/off switch: a pill-shaped button whose handle and "On"/"Off" label slide to the
// side of the state along animationCurve over animationDuration. The node itself is the
// background (onStateBackground or offStateBackground). A tap flips it (OnToggleClicked).
class ToggleSwitch : public platform::ui::Button {
public:
    explicit ToggleSwitch(std::string name = {});

    platform::ui::Image* backgroundImage;
    std::string onStateBackground = "Settings_SwitchOn";
    std::string offStateBackground = "Settings_SwitchOff";
    platform::ui::Text* stateLabel;
    platform::ui::Image* handle;
    float onStateTextPosition = -18;
    float offStateTextPosition = 18;
    float onHandlePosition = 26;
    float offHandlePosition = -26;
    platform::ui::Curve animationCurve = platform::ui::Curve::Line(0, 1, 1, platform::ui::Ease::EaseInOut);
    float animationDuration = 0.3f;
    bool isOn = false;
    bool isAnimating = false;
    float elapsedTime = 0;
    std::function<void(bool)> onToggleAction;

    // Sets the state and callback and puts handle and label at their end positions at once.
    void Initialize(bool initialState, std::function<void(bool)> toggleAction);
    // Flips the state, reports it, and starts the slide.
    void OnToggleClicked();

    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    void UpdateVisuals();
    void Slide(float c);
};

}  // namespace orv
