/*
 * Scales a capsule to world units and registers its fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"

namespace eng {

ShapeDesc CapsuleCollider::Shape(const Vec3& s) const {
    // Clamped because it indexes a vector below.
    int axis = std::clamp(direction, 0, 2);
    Vec3 a = glm::abs(s);
    float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    float r = std::fabs(radius) * across;
    // Radius 0.5, height 2 and scale (3, 1, 1) along y give r = 1.5, which raises half from 1 to
    // 1.5.
    float half = std::max(std::fabs(height) * a[axis] * 0.5f, r);
    return {ShapeDesc::Kind::Capsule, Vec3(r, half, r), axis};
}

COG_COMPONENT(CapsuleCollider) {
    t.Field("isTrigger", &CapsuleCollider::isTrigger)
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace eng
