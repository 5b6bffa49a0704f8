#pragma once

#include "platform/ui/Node.h"

namespace orv {

namespace platform::ui {
class Image;
}

// The waiting overlay of a purchase: a dimmer that takes every tap and a spinning card,
// shown from the card tap until the purchase service answers. Show plays
// "IAPDarkOverlayScaleIn"; Hide plays "IAPDarkOverlayScaleOut", at whose end the overlay
// is off again. One instance (Instance). Main thread only.
class IAPDarkOverlay : public platform::ui::Node {
public:
    IAPDarkOverlay();
    ~IAPDarkOverlay() override;

    inline static IAPDarkOverlay* Instance = nullptr;

    void Show();
    void Hide();
    // Hide on the instance, when there is one.
    static void HideInstance();
    // Present: shown, or hiding and not yet off.
    bool Present() const { return active; }

    void Update(float deltaTime, float unscaledDeltaTime) override;

    platform::ui::Image* image;
    platform::ui::Node* cardContainer;
    float rotationSpeed = 200;  // degrees per second
};

}  // namespace orv
