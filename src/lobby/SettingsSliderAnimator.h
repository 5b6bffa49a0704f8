#pragma once
#include "lobby/SettingsDarkOverlayAnimationEventRelay.h"
#include "platform/ui/Curve.h"
#include "platform/ui/Image.h"
#include "platform/ui/Vec2.h"

namespace orv {

namespace platform::ui {
class Animator;
}

// The sliding panel: it moves by `width` along x between its hidden position (where it was
// placed when it started) and the visible one, along animationCurve over
// animationDuration, and fades the dimmer behind it in and out with the clips
// "SettingsDarkOverlayScaleIn" and "SettingsDarkOverlayScaleOut". The dimmer is switched
// off when its fade-out reports its end through the relay.
class SettingsSliderAnimator : public platform::ui::Image {
public:
    static constexpr const char* kOverlayIn = "SettingsDarkOverlayScaleIn";
    static constexpr const char* kOverlayOut = "SettingsDarkOverlayScaleOut";

    // `dimmer` gets both clips and starts switched off.
    SettingsSliderAnimator(std::string name, platform::ui::Image& dimmer, float travel);

    // The current anchored position becomes the hidden one.
    void Start();

    platform::ui::Curve animationCurve = platform::ui::Curve::Line(0, 1, 1, platform::ui::Ease::EaseOut);
    float width;
    float animationDuration = 0.5f;
    platform::ui::Animator* overlayAnimator;
    bool isVisible = false;
    float elapsedTime = 0;
    bool isAnimating = false;
    platform::ui::Vec2 hiddenPosition;
    platform::ui::Vec2 visiblePosition;
    SettingsDarkOverlayAnimationEventRelay overlayRelay;

    void ToggleVisibility();
    void DarkOverlayAnimationFInished();

    void Update(float deltaTime, float unscaledDeltaTime) override;

private:
    platform::ui::Image& dimmer_;
};

}  // namespace orv
