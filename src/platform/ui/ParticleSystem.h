#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Node.h"

namespace orv::platform::ui {

// A fixed pool of simple particles (fireworks, sparkles, coin showers) drawn with one
// picture in one batch. Emitting beyond the pool's capacity drops the extra particles;
// neither updating nor drawing allocates once the system exists.
class ParticleSystem : public Node {
public:
    struct Emission {
        Vec2 position;                  // in this node's space
        float speedMin = 100, speedMax = 300;
        float angleMin = 0, angleMax = 360;  // degrees, 0 = right, 90 = down
        float lifeMin = 0.6f, lifeMax = 1.2f;
        float sizeStart = 12, sizeEnd = 2;
        Color colorStart = Color::White();
        Color colorEnd = Color::White().WithAlpha(0);
        float spinMin = 0, spinMax = 0;   // degrees per second
    };

    ParticleSystem(std::string name, size_t capacity, std::string picture = {});

    std::string picture;
    Vec2 gravity{0, 300};
    float drag = 0;  // share of velocity lost per second

    // Starts `count` particles; returns how many found a free slot.
    size_t Emit(size_t count, const Emission& emission);
    size_t Alive() const { return alive_; }
    size_t Capacity() const { return particles_.size(); }
    void Clear();

    void Update(float deltaTime, float unscaledDeltaTime) override;

protected:
    void DrawSelf(UiContext& ctx, Color color) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 0;
        float rotation = 0, spin = 0;
        float sizeStart = 0, sizeEnd = 0;
        Color colorStart, colorEnd;
    };
    float Uniform(float lo, float hi);

    std::vector<Particle> particles_;  // [0, alive_) are live
    size_t alive_ = 0;
    uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace orv::platform::ui
