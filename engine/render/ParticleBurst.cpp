/*
 * Spawns particles in a cone, moves them under gravity and drops them when their life runs out.
 * Enabling only marks a burst as pending; the next Update plays it, and later ones advance the
 * living particles. Colour and size are not stored per particle but worked out from age on
 * request.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(ParticleBurst) {
    t.Field("count", &ParticleBurst::count)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("speed", &ParticleBurst::speed)
        .Field("spread", &ParticleBurst::spread)
        .Field("gravity", &ParticleBurst::gravity)
        .Field("size", &ParticleBurst::size)
        .Field("endSize", &ParticleBurst::endSize)
        .Field("color", &ParticleBurst::color)
        .Field("endColor", &ParticleBurst::endColor)
        .Field("shape", &ParticleBurst::shape)
        .Field("repeat", &ParticleBurst::repeat)
        .Field("seed", &ParticleBurst::seed);
}

float ParticleBurst::Random01() {
    // xorshift32: the same seed and play count give the same burst
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::Play() {
    // The play count goes into the seed, so successive bursts differ yet can be reproduced.
    rng_ = static_cast<uint32_t>(seed) * 2654435761u + (++plays_) * 40503u + 1u;
    // Xorshift can never leave a zero state.
    if (rng_ == 0) rng_ = 1;
    sinceBurst_ = 0;
    Transform* t = transform();
    Vec3 origin = t->position();
    Quat rot = t->rotation();
    float cone = glm::radians(std::clamp(spread, 0.f, 180.f));
    for (int i = 0; i < count; ++i) {
        // uniform direction inside the cone around +y, then into the object's frame
        float cosA = 1.f - Random01() * (1.f - std::cos(cone));
        // Rounding could push the difference just below zero, and the root would be NaN.
        float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
        float phi = Random01() * 6.2831853f;
        Vec3 dir(sinA * std::cos(phi), cosA, sinA * std::sin(phi));
        Particle p;
        p.position = origin;
        p.velocity = rot * dir * (speed * (0.6f + 0.4f * Random01()));
        // The floor keeps life above zero, because Sample divides by it.
        p.life = std::max(0.01f, lifetime * (0.7f + 0.3f * Random01()));
        particles_.push_back(p);
    }
}

void ParticleBurst::Clear() {
    particles_.clear();
}

void ParticleBurst::Advance(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (repeat > 0) {
        sinceBurst_ += dt;
        // Play resets the timer and the overshoot is dropped: with repeat 0.5 and steps of 0.3,
        // bursts come every 0.6 seconds.
        if (sinceBurst_ >= repeat) Play();
    }
}

void ParticleBurst::Update() {
    if (pending_) {
        pending_ = false;
        Play();
        // Skips Advance so that new particles are first seen at the origin with age 0.
        return;
    }
    Advance(engine().deltaTime());
}

void ParticleBurst::Sample(const Particle& p, Color& c, float& s) const {
    // Age 0.4 of life 0.8 gives k = 0.5, so size 0.12 shrinking to 0 is 0.06 here.
    float k = std::clamp(p.age / p.life, 0.f, 1.f);
    c = {color.r + (endColor.r - color.r) * k, color.g + (endColor.g - color.g) * k,
         color.b + (endColor.b - color.b) * k, color.a + (endColor.a - color.a) * k};
    s = size + (endSize - size) * k;
}

}  // namespace eng
