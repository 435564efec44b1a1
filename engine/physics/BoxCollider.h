#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// An oriented box; `size` is the full extent along each local axis, scaled by the object's scale.
class BoxCollider : public Collider {
  public:
    Vec3 size{1.f};
    ShapeDesc Shape(const Vec3& scale) const override;
};

}  // namespace eng
