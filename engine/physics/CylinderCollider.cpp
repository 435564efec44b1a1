/*
 * Describes a scaled cylinder to the collider sync, which rebuilds the Bullet shape when the
 * description changes.
 */
#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"

namespace eng {

ShapeDesc CylinderCollider::Shape(const Vec3& s) const {
    int axis = std::clamp(direction, 0, 2);
    Vec3 a = glm::abs(s);
    // The larger cross scale keeps the section round: about y, scale (2, 1, 3) and radius 0.5 give
    // 1.5.
    float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    float r = std::fabs(radius) * across;
    float half = std::fabs(height) * a[axis] * 0.5f;
    // The half length goes in y whatever the axis.
    return {ShapeDesc::Kind::Cylinder, Vec3(r, half, r), axis};
}

COG_COMPONENT(CylinderCollider) {
    t.Field("isTrigger", &CylinderCollider::isTrigger)
        .Field("center", &CylinderCollider::center)
        .Field("radius", &CylinderCollider::radius)
        .Field("height", &CylinderCollider::height)
        .Field("direction", &CylinderCollider::direction);
}

}  // namespace eng
