#pragma once
#include <memory>

#include "gameui/FireworksSoundDublicator.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "platform/runtime/TaskScope.h"

namespace orv {

namespace platform::ui {
class Node;
class ParticleSystem;
}  // namespace platform::ui

// The fireworks over the table after a jackpot win.
class GamePlayAnimationLayerController {
public:
    // Builds the particle layer inside `layer`; `sound` (may be null) layers the fireworks
    // sound while they show.
    explicit GamePlayAnimationLayerController(platform::ui::Node& layer,
                                              std::unique_ptr<FireworksSoundDublicator> sound = nullptr);
    ~GamePlayAnimationLayerController();

    // Shows the fireworks and starts their sound anew.
    void ShowFireworks();
    // After delay - 1 s the sound fades and the bursts stop; delay later the layer hides.
    void HideFireworks(double delay);
    // Hides at once.
    void OnDisable();
    bool Showing() const { return showing_; }

    inline static GamePlayAnimationLayerController* instance = nullptr;

    platform::ui::ParticleSystem* fireworks = nullptr;
    std::unique_ptr<FireworksSoundDublicator> fireworksSound;

private:
    static platform::Task<> HideRoutine(GamePlayAnimationLayerController* self, double delay);
    void Burst();

    platform::ui::Node* layer_;
    platform::Runtime::Registration bursts_;
    platform::TaskScope tasks_;
    bool showing_ = false;
    unsigned burstCount_ = 0;
};

}  // namespace orv
