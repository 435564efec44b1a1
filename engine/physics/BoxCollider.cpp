/*
 * Scales a box to world half extents and registers its fields; glm::abs keeps the extents
 * non-negative under mirroring scales.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Registry.h"

namespace eng {

ShapeDesc BoxCollider::Shape(const Vec3& s) const {
    return {ShapeDesc::Kind::Box, glm::abs(size * s) * 0.5f, 1};
}

COG_COMPONENT(BoxCollider) {
    t.Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

}  // namespace eng
