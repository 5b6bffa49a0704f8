#pragma once
#include "platform/ui/Node.h"

namespace orv {

// Sets its element's left offset to additionalPadding + leftPadding and its right offset
// to -(rightPadding + additionalPadding); the element stretches across its parent.
class UISafeAreaPaddingAdjuster {
public:
    platform::ui::Node* element = nullptr;
    float leftPadding = 0;
    float rightPadding = 0;
    float additionalPadding = 0;

    void Apply();
};

}  // namespace orv
