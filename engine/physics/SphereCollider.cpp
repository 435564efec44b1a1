/*
 * Turns a sphere's radius and its object's scale into a shape description, and registers the
 * fields.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"

namespace eng {

ShapeDesc SphereCollider::Shape(const Vec3& s) const {
    // Absolute values let mirrored axes count: scale (1, -3, 2) with radius 0.5 gives 1.5.
    float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    float r = std::fabs(radius) * k;
    return {ShapeDesc::Kind::Sphere, Vec3(r), 1};
}

COG_COMPONENT(SphereCollider) {
    t.Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
}

}  // namespace eng
