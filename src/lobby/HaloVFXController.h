#pragma once
#include <vector>

#include "lobby/CoinBoxHaloAnimator.h"
#include "playerdata/EventSubscription.h"

namespace orv {

// Pulses the balance box's halos as coins arrive: each arrival starts the first halo
// that is not pulsing, except that with skipEvery set every skipEvery-th arrival is
// skipped (and the count starts again).
class HaloVFXController {
public:
    HaloVFXController();

    int skipEvery = 0;
    std::vector<CoinBoxHaloAnimator*> halos;

    void OnCoinArrived();
    int Count() const { return count_; }

private:
    int count_ = 0;
    EventSubscription arrived_;
};

}  // namespace orv
