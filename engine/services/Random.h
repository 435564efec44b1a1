#pragma once
// The one seeded random source of a run (engine service). Same seed, same draws: headless runs and
// tests repeat exactly.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace eng {

class Engine;

class Random {
  public:
    static constexpr uint32_t kDefaultSeed = 20261222;

    explicit Random(uint32_t seed = kDefaultSeed) { Seed(seed); }
    void Seed(uint32_t seed) {
        seed_ = seed;
        gen_.seed(seed);
    }
    uint32_t seed() const { return seed_; }

    // Uniform integer in [minIncl, maxExcl); minIncl when the range is empty.
    int Range(int minIncl, int maxExcl);
    // Uniform float in [minIncl, maxIncl]; minIncl when the range is empty.
    float Range(float minIncl, float maxIncl);
    // Uniform in [0, 1].
    float Value01();
    // Uniform point inside the unit circle.
    Vec2 InsideUnitCircle();

    std::mt19937& generator() { return gen_; }

    // The engine's source, or a process-wide fallback when no engine (or service) exists.
    static Random& Of(Engine* e);

  private:
    uint32_t seed_ = kDefaultSeed;
    std::mt19937 gen_;
};

}  // namespace eng
