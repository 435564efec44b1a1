/*
 * Draws every number from one seeded generator, so the order of calls decides what later callers
 * get.
 */
#include "engine/services/Random.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

// Range(2, 5) gives 2, 3 or 4; an empty range draws nothing and leaves the sequence where it was.
int Random::Range(int minIncl, int maxExcl) {
    if (maxExcl <= minIncl) return minIncl;
    return std::uniform_int_distribution<int>(minIncl, maxExcl - 1)(gen_);
}

float Random::Range(float minIncl, float maxIncl) {
    // Written as a negation so that a NaN bound also returns minIncl.
    if (!(maxIncl > minIncl)) return minIncl;
    // Closed interval: draw on [0, 1] and scale.
    return minIncl + (maxIncl - minIncl) * Value01();
}

float Random::Value01() {
    // 2^24 + 1 evenly spaced values in [0, 1], both ends reachable.
    constexpr uint32_t kSteps = 1u << 24;
    return static_cast<float>(std::uniform_int_distribution<uint32_t>(0, kSteps)(gen_)) /
           static_cast<float>(kSteps);
}

Vec2 Random::InsideUnitCircle() {
    float a = Range(0.f, 6.2831853f);
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5.
    float r = std::sqrt(Value01());
    return {r * std::cos(a), r * std::sin(a)};
}

Random& Random::Of(Engine* e) {
    if (e)
        if (Random* r = e->Get<Random>()) return *r;
    static Random fallback;
    return fallback;
}

}  // namespace eng
