#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A capsule along a local axis; `height` includes both caps and is never less than 2 x radius.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;  // 0 = x, 1 = y, 2 = z
    ShapeDesc Shape(const Vec3& scale) const override;
};

}  // namespace eng
