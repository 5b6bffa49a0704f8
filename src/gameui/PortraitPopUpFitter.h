#pragma once
#include "platform/ui/Node.h"

namespace orv {

// Added to a popup canvas: on a portrait screen it scales every popup on the canvas up so
// that its content fills most of the canvas's width while staying inside its height; on a
// landscape screen the popups keep scale 1.
class PortraitPopUpFitter : public platform::ui::Node {
public:
    PortraitPopUpFitter();

    float widthShare = 0.92f;   // of the canvas width a fitted popup takes at most
    float heightShare = 0.8f;   // of the canvas height
    float maxScale = 2.0f;

    // The content scale for a popup of `content` units on a canvas of `canvas` units.
    float Scale(platform::ui::Vec2 content, platform::ui::Vec2 canvas) const;

    void Update(float deltaTime, float unscaledDeltaTime) override;
};

}  // namespace orv
