#pragma once
#include <string>

#include "platform/ui/Button.h"

namespace orv {

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

// A button that offers a rewarded video for RVBonusCoinAmount coins. It follows the ads'
// readiness about once a second (first on its first frame): enabled it is opaque and
// interactable; disabled it is faded to disabledAlpha with a turning spinner. A tap
// asks for the video and disables it until an ad is ready again.
// Node names: the button's own name, "<name>Label" (the coins), "<name>Spinner".
class RVPresentButton : public platform::ui::Button {
public:
    explicit RVPresentButton(std::string name = "RVPresentButton");

    static constexpr float disabledAlpha = 0.5f;
    // Degrees per second of the spinner.
    static constexpr float spinnerSpeed = 270;

    bool IsAvailable() const { return available_; }
    void PlayAd();

    void Update(float deltaTime, float unscaledDeltaTime) override;

protected:
    // The enabled or disabled look, and whether a tap plays.
    virtual void SetLook(bool available);

private:
    platform::ui::Text* label_;
    platform::ui::Image* spinner_;
    bool available_ = false;
    bool checked_ = false;
    float sinceCheck_ = 0;
};

}  // namespace orv
