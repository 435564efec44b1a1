/*
 * Finds the two crossing points of two circles in the XZ plane by stepping from one centre along
 * the line to the other, then sideways by half the chord.
 */
#include "game/floor/CircleIntersect.h"

#include <cmath>

#include "engine/core/Registry.h"

COG_COMPONENT(CircleIntersect) {
    t.Field("circleA", &CircleIntersect::circleA)
        .Field("radiusA", &CircleIntersect::radiusA)
        .Field("circleB", &CircleIntersect::circleB)
        .Field("radiusB", &CircleIntersect::radiusB);
}

bool CircleIntersect::Calculate(eng::Vec3 c1p, eng::Vec3 c2p, float c1r, float c2r, eng::Vec3& p0,
                                eng::Vec3& p1) {
    p0 = p1 = eng::Vec3(0.f);
    float d = glm::distance(c1p, c2p);
    if (d > c1r + c2r || d + c1r < c2r || d + c2r < c1r) return false;
    // Same centre: no single pair of points (and the formula below would divide by zero).
    if (d == 0) return false;
    float a = (c1r * c1r - c2r * c2r + d * d) / (2 * d);
    // Rounding can push this slightly below zero for touching circles, and the root would then be
    // NaN.
    float h = std::sqrt(std::max(0.f, c1r * c1r - a * a));
    float bx = c1p.x + (c2p.x - c1p.x) * a / d;
    float bz = c1p.z + (c2p.z - c1p.z) * a / d;
    // Centres (0, 0) and (6, 0), both radii 5: d = 6, a = 3, h = 4, so the points are (3, 4) and
    // (3, -4).
    p0 = {bx - (c2p.z - c1p.z) * h / d, c1p.y, bz + (c2p.x - c1p.x) * h / d};
    p1 = {bx + (c2p.z - c1p.z) * h / d, c1p.y, bz - (c2p.x - c1p.x) * h / d};
    return true;
}
