#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lobby/GrantedCoinsLabelAnimator.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/TaskScope.h"
#include "platform/ui/Curve.h"
#include "platform/ui/Node.h"

namespace orv {

class CoinGranter;
class CoinABMover;

// The coin flight of a grant: up to coinCount coins appear one after another
// (spawnDelay apart) at random points around the granter's spawn, at least 1.5 coin sizes
// apart, and fly to the destination (the balance display) at `speed` units a second,
// while the granted amount's label plays at the spawn. `layer` is a full-screen node
// drawn over everything; coins are created under it.
class ABAnimController {
public:
    ABAnimController(platform::Runtime& runtime, platform::ui::Node& layer, platform::ui::Text& label,
                     std::function<std::string(uint64_t)> formatAmount);
    ~ABAnimController();
    ABAnimController(const ABAnimController&) = delete;
    ABAnimController& operator=(const ABAnimController&) = delete;

    inline static ABAnimController* Instance = nullptr;

    int coinCount = 15;
    float speed = 1000;
    float rotateSpeed = 0.05f;
    float spawnDelay = 0.2f;
    float offsetMulti = 1;
    float radius = 150;
    // The coin template: its pictures (a spin), size and scale, and its flight curves.
    std::vector<std::string> coinFrames{"Lobby_CoinSpin0", "Lobby_CoinSpin1", "Lobby_CoinSpin2", "Lobby_CoinSpin3"};
    platform::ui::Vec2 coinSize{40, 40};
    float coinScale = 1;
    platform::ui::Curve offsetHCurve{{0, 0}, {0.45f, 6, platform::ui::Ease::EaseOut}, {1, 0, platform::ui::Ease::EaseIn}};
    platform::ui::Curve scaleCurve{{0, 0.5f}, {0.15f, 1.25f, platform::ui::Ease::EaseOut}, {1, 0.75f}};
    platform::ui::Curve speedCurve{{0, 0.55f}, {1, 1.6f, platform::ui::Ease::EaseIn}};
    // Runs when a flight starts.
    std::function<void()> startEvent;

    void RegisterLocationsAndStart(const CoinGranter& start, platform::ui::Node& end, uint64_t coinAmount);
    void Play();

    // Coins in the air or still to come.
    bool Busy() const;
    // Runs `done` once no coin is in the air or still to come (at once when none is).
    void WhenLanded(std::function<void()> done);
    size_t CoinsFlying() const;

private:
    platform::Task<void> Spawn(platform::ui::Vec2 start, platform::ui::Vec2 end);
    platform::Task<void> Landed(std::function<void()> done);
    float Random01() const;

    platform::Runtime& runtime_;
    platform::ui::Node& layer_;
    GrantedCoinsLabelAnimator label_;
    platform::ui::Vec2 startPoint_;
    platform::ui::Node* end_ = nullptr;
    int spawning_ = 0;
    platform::TaskScope tasks_;
};

}  // namespace orv
