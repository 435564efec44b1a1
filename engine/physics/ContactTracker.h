#pragma once
// Trigger and collision contacts of a physics world: what began and ended since the last physics
// frame, and the calls of the contact hooks. Private to engine/physics (see PhysicsWorld.h for the
// rules and the order of delivery).
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

class btCollisionDispatcher;

namespace eng {

class Collider;
class GameObject;
class PhysicsWorld;
struct ColliderProxy;

class ContactTracker {
  public:
    // After every sub-step: solid contacts in the dispatcher's manifolds.
    void GatherCollisions(btCollisionDispatcher& dispatcher);
    // After the frame's sub-steps: trigger overlaps as they stand, then the hooks for every contact
    // that began or ended.
    // Only colliders that changed since the last pass are tested again, unless `all`.
    void Deliver(const PhysicsWorld& physics, const std::vector<std::unique_ptr<ColliderProxy>>& colliders,
                 bool all);

  private:
    using Key = std::pair<uint64_t, uint64_t>;  // creation indices, older first
    struct Pair {
        WeakRef<Collider> a, b;            // a is the older collider
        WeakRef<GameObject> aBody, bBody;  // their bodies' objects when the contact began
    };
    static Pair Make(const ColliderProxy* x, const ColliderProxy* y);
    static Key KeyOf(const ColliderProxy* x, const ColliderProxy* y);

    struct Touch {
        Key key;
        const ColliderProxy *a, *b;
        bool operator<(const Touch& o) const { return key < o.key; }
    };

    std::map<Key, Pair> triggers_;
    std::vector<Key> touching_;       // collisions of the last physics frame, sorted
    std::vector<Touch> touchingNow_;  // gathered over this frame's sub-steps (proxies live till Deliver)
    std::vector<Touch> found_;        // trigger overlaps of one pass (kept for its capacity)
};

}  // namespace eng
