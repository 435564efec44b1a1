#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A flat-ended cylinder along a local axis (a disc when `height` is small).
class CylinderCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 1.f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z
    ShapeDesc Shape(const Vec3& scale) const override;
};

}  // namespace eng
