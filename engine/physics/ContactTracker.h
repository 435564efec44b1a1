#pragma once
// Trigger and collision contacts of a physics world: what began and ended since the last physics
// frame, and the calls of the contact hooks. Private to engine/physics (see PhysicsWorld.h for the
// rules and the order of delivery).
#include <LinearMath/btTransform.h>

#include <cstdint>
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
    // `p` is about to be deleted: its trigger pairs are looked at again at the next pass (and end).
    void Forget(const ColliderProxy* p);

  private:
    using Key = std::pair<uint64_t, uint64_t>;  // creation indices, older first
    struct Pair {
        WeakRef<Collider> a, b;            // a is the older collider
        WeakRef<GameObject> aBody, bBody;  // their bodies' objects when the contact began
    };
    static Pair Make(const ColliderProxy* x, const ColliderProxy* y);
    static Key KeyOf(const ColliderProxy* x, const ColliderProxy* y);

    // A trigger pair that stands: its two proxies (a's first; null once deleted) and whom to tell.
    struct Trigger {
        Key key;
        const ColliderProxy *pa, *pb;
        Pair pair;
    };
    struct Touch {
        Key key;
        const ColliderProxy *a, *b;
        bool operator<(const Touch& o) const { return key < o.key; }
    };
    struct TriggerBox {
        ColliderProxy* p;
        uint64_t id;       // its collider's creation index
        btTransform pose;  // where its box was taken
        btVector3 min, max;
    };
    std::vector<Trigger> triggers_;   // sorted by key
    std::vector<Key> touching_;       // collisions of the last physics frame, sorted
    std::vector<Touch> touchingNow_;  // gathered over this frame's sub-steps (proxies live till Deliver)
    // Scratch of one pass, kept for its capacity.
    std::vector<Touch> found_;
    std::vector<ColliderProxy*> changed_;
    std::vector<TriggerBox> boxes_, lastBoxes_;  // trigger boxes of this pass and of the last
    std::vector<float> lo_[3], hi_[3];           // boxes_ by axis, for a quick sweep
    // The colliders that move with a body, as last listed (some may since have lost it: a pair
    // with them is refused when tried), and their broadphase bounds by axis in this pass.
    std::vector<ColliderProxy*> moving_;
    std::vector<float> movingLo_[3], movingHi_[3];
    size_t movingOf_ = 0;  // colliders there were when it was listed
    bool movingStale_ = true;
    std::vector<size_t> retest_;
    std::vector<Key> touchingNext_;
    std::vector<Trigger> entered_;
};

}  // namespace eng
