#pragma once
// A burst of simple particles, played each time the object is enabled (a pooled effect is played
// when it is taken out of the pool). The burst leaves from where the object stands at its next
// Update, so a caller that places the effect right after taking it out sees it start there.
// Particles live in world space and follow game time; the renderer draws them as round or square
// camera-facing sprites.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class ParticleBurst : public Component {
  public:
    int count = 16;
    float lifetime = 0.8f;  // seconds; each particle lives 70..100% of it
    float speed = 2.5f;     // world units per second, each particle 60..100% of it
    float spread = 45.f;    // half-angle in degrees of the cone around the object's up axis
    Vec3 gravity{0.f, -6.f, 0.f};
    float size = 0.12f;   // world units at birth ...
    float endSize = 0.f;  // ... and at death
    Color color{1.f, 0.85f, 0.3f, 1.f};
    Color endColor{1.f, 0.6f, 0.2f, 0.f};
    std::string shape = "circle";  // or "square"
    float repeat = 0;              // > 0: a new burst every `repeat` seconds while enabled
    int seed = 1;

    struct Particle {
        Vec3 position{0.f};
        Vec3 velocity{0.f};
        float age = 0, life = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    bool playing() const { return pending_ || !particles_.empty(); }
    void Play();  // starts a new burst at the object's position now
    void Clear();
    void Advance(float dt);  // what Update does with the frame time
    // The colour and size of a particle at its age.
    void Sample(const Particle& p, Color& c, float& s) const;

    void OnEnable() override {
        Clear();
        pending_ = true;
    }
    void OnDisable() override {
        Clear();
        pending_ = false;
    }
    void Update() override;

  private:
    float Random01();
    std::vector<Particle> particles_;
    uint32_t rng_ = 0;
    uint32_t plays_ = 0;
    float sinceBurst_ = 0;
    bool pending_ = false;  // enabled, the burst starts at the next Update
};

}  // namespace eng
