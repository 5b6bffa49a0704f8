#pragma once
#include "playerdata/Event.h"

namespace orv {

// The event hub of the coin animations.
class AnimationEventManager {
public:
    // A flying coin reached (97% of) its flight to the balance display.
    static inline Event<> OnCoinArrived;
};

}  // namespace orv
