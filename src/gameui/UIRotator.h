#pragma once
#include "platform/runtime/Runtime.h"
#include "platform/ui/Node.h"

namespace orv {

// Turns its element every frame by rotationSpeed degrees per second (scaled time) about
// the screen's axis. rotationAxis is that axis's z: -1 (the default) turns clockwise on
// screen, 1 counter-clockwise.
class UIRotator {
public:
    platform::ui::Node* element = nullptr;
    float rotationSpeed = 20;
    float rotationAxis = -1;

    void Start(platform::Runtime& runtime);
    void Rotate(float deltaTime);

private:
    platform::Runtime::Registration update_;
};

}  // namespace orv
