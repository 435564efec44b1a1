#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// Radius scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    ShapeDesc Shape(const Vec3& scale) const override;
};

}  // namespace eng
