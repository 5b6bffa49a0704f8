/*
 * Spreads coin arrivals over the halos, so that arrivals close together pulse different ones.
 */
#include "lobby/HaloVFXController.h"

#include "lobby/AnimationEventManager.h"

namespace orv {

HaloVFXController::HaloVFXController() {
    arrived_ = AnimationEventManager::OnCoinArrived.Subscribe(this, [this] { OnCoinArrived(); });
}

void HaloVFXController::OnCoinArrived() {
    // With skipEvery at 3, three pulses start and the next arrival is skipped. An arrival that
    // finds every halo busy is not counted.
    if (skipEvery > 0 && count_ > 0 && count_ % skipEvery == 0) {
        count_ = 0;
        return;
    }
    for (CoinBoxHaloAnimator* halo : halos) {
        if (!halo->Animating()) {
            halo->Hit();
            ++count_;
            return;
        }
    }
}

}  // namespace orv
