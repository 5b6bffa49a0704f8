/*
 * Simulates and draws short-lived particles held in a vector whose size is fixed at construction.
 * Emit fills slots at the end of the live range, Update ages and moves them and closes gaps, and
 * DrawSelf blends start and end values by age. All three rely on the live particles being packed
 * at the front.
 */
#include "platform/ui/ParticleSystem.h"

#include <cmath>

namespace orv::platform::ui {

ParticleSystem::ParticleSystem(std::string name, size_t capacity, std::string pictureName)
    : Node(std::move(name)), picture(std::move(pictureName)), particles_(capacity) {}

// The result can reach both lo and hi. The state must start non-zero, since xorshift would stay at
// zero forever.
float ParticleSystem::Uniform(float lo, float hi) {
    // xorshift32: cheap, allocation-free and good enough for effects.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits convert to float without rounding.
    return lo + (hi - lo) * static_cast<float>(seed_ & 0xffffff) / static_cast<float>(0xffffff);
}

size_t ParticleSystem::Emit(size_t count, const Emission& e) {
    size_t started = 0;
    while (started < count && alive_ < particles_.size()) {
        // The slot may still hold a dead particle's data, so every field is set again below.
        Particle& p = particles_[alive_++];
        float angle = Uniform(e.angleMin, e.angleMax) * 3.14159265f / 180.0f;
        float speed = Uniform(e.speedMin, e.speedMax);
        p.position = e.position;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0;
        // The minimum life keeps the division by life in DrawSelf away from zero.
        p.life = std::max(0.01f, Uniform(e.lifeMin, e.lifeMax));
        p.rotation = Uniform(0, 360);
        p.spin = Uniform(e.spinMin, e.spinMax);
        p.sizeStart = e.sizeStart;
        p.sizeEnd = e.sizeEnd;
        p.colorStart = e.colorStart;
        p.colorEnd = e.colorEnd;
        ++started;
    }
    return started;
}

void ParticleSystem::Clear() { alive_ = 0; }

void ParticleSystem::Update(float deltaTime, float unscaledDeltaTime) {
    // Raising to deltaTime makes the loss independent of frame rate: with drag 0.5, two
    // half-second steps each keep about 0.707, together 0.5.
    float keep = drag > 0 ? std::pow(std::max(0.0f, 1 - drag), deltaTime) : 1;
    for (size_t i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.life) {
            // i stays put because the particle moved into this slot has not been updated yet.
            p = particles_[--alive_];  // swap-remove keeps live particles packed
            continue;
        }
        p.velocity = (p.velocity + gravity * deltaTime) * keep;
        p.position += p.velocity * deltaTime;
        p.rotation += p.spin * deltaTime;
        ++i;
    }
    Node::Update(deltaTime, unscaledDeltaTime);
}

void ParticleSystem::DrawSelf(UiContext& ctx, Color color) {
    if (alive_ == 0) return;
    const Picture* pic = picture.empty() || !ctx.pictures ? nullptr : ctx.pictures->Find(picture);
    Rect uv{0, 0, 1, 1};
    TextureId texture = kNoTexture;
    if (pic) {
        uv = pic->Uv();
        texture = pic->texture;
    }
    const Affine& world = WorldTransform();
    for (size_t i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        // Update removes particles that reach their life, so t stays below 1. A size going from 12
        // to 2 is 7 at t = 0.5.
        float t = p.age / p.life;
        float size = p.sizeStart + (p.sizeEnd - p.sizeStart) * t;
        Color c{p.colorStart.r + (p.colorEnd.r - p.colorStart.r) * t, p.colorStart.g + (p.colorEnd.g - p.colorStart.g) * t,
                p.colorStart.b + (p.colorEnd.b - p.colorStart.b) * t, p.colorStart.a + (p.colorEnd.a - p.colorStart.a) * t};
        // Applied right to left: the centred quad spins about its own middle, moves to the
        // particle's position, then follows the node's transform.
        Affine at = world * Affine::Translate(p.position) * Affine::Rotate(p.rotation);
        ctx.AddQuad(at, {-size / 2, -size / 2, size, size}, uv, color * c);
    }
    // One flush after the loop keeps all the quads in one batch; without a picture they are drawn
    // in plain colour.
    ctx.Flush(texture);
}

}  // namespace orv::platform::ui
