#pragma once
// A collision shape on a game object. It follows the object's transform (position, rotation and
// scale) and layer at every query and physics step. A collider with no Rigidbody on its object or
// an ancestor is static; otherwise it moves with the nearest such body. Triggers are found by
// queries and report trigger contacts; they never push anything.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
struct ColliderProxy;

// A collider's shape in world units.
struct ShapeDesc {
    enum class Kind { Sphere, Box, Capsule, Cylinder };
    Kind kind = Kind::Sphere;
    // Sphere: x = radius. Box: half extents. Capsule and cylinder: x = radius, y = half the total
    // height along `axis` (caps included for a capsule).
    Vec3 size{0.f};
    int axis = 1;  // 0 = x, 1 = y, 2 = z (capsule and cylinder)
    bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.f};  // in the object's local space

    // Colliders made earlier sort first in query results.
    uint64_t creationIndex() const { return creationIndex_; }
    int layer() const;
    // The body this collider moves with (null when static or not enabled).
    Rigidbody* attachedRigidbody() const;

    // The shape for the object's world scale.
    virtual ShapeDesc Shape(const Vec3& lossyScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    uint64_t creationIndex_;
    PhysicsWorld* world_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace eng
