#pragma once
// The physics of one engine, over Bullet: colliders, bodies, drag joints, queries and contacts.
//
// Stepping: runs in Phase::Physics with the engine's scaled frame time in fixed sub-steps of
// `fixedDeltaTime` (at most `maxSubSteps` per frame; a longer backlog is dropped). A time scale of
// 0 stops bodies, joints and contact events.
//
// Queries see the scene as it is at the moment of the call: objects created, moved, re-parented,
// scaled, disabled or destroyed earlier in the same frame are found (or not) at their new state.
// Inactive objects, disabled colliders and objects marked for destruction are never found.
//
// Result order (game rules take "the first" result, so it is part of the contract):
//   OverlapSphere: colliders in creation order (Collider::creationIndex), oldest first.
//   RaycastAll:    hits by distance, nearest first; equal distances in creation order.
//   Raycast:       the first hit RaycastAll would return.
//
// Sleeping: a dynamic body that has stayed slower than Bullet's sleeping thresholds for its
// deactivation time sleeps on its own, whatever the bodies around it do: it stops, holds its place
// and costs nothing. It wakes when the game moves it or sets its velocity, force or impulse, when a
// moving body or one faster than those thresholds touches it, and when something it touches goes.
// A body with Rigidbody::firmSleep sleeps the same way but holds like the ground once asleep and
// keeps no pairs with what holds still: by contact, only a kinematic body moving into it or a body
// coming close at more than three times its sleeping threshold (a real hit) wakes it; it wakes too
// when the game moves it, and when what held it up as it fell asleep moves, turns or goes. Woken
// so by what goes on around it, it sleeps again once it has held still for a tenth of a second
// (within the 5 mm and 1 degree that count as its support moving), without waiting its delay.
// Rigidbody::sleepDelay shortens the time at rest before a body sleeps.
// Carried: a body whose ancestors move while it keeps its place on its parent goes with them, as
// a box on a moving platform does. Being carried neither wakes it nor keeps it awake; a plain
// sleeper is carried asleep for as long as it slides flat over the face of the still box it lay on
// (any other still support: as long as it does not shift on it). It wakes when carried past that
// face's edge, lifted off, pressed in, turned, into something else, or when what it lay on moves.
//
// Contacts, reported once per physics frame in which they begin or end:
//   OnTriggerEnter / OnTriggerExit(other): a trigger collider and another collider overlap, at least
//   one of them moving with a Rigidbody. Delivered to the enabled components of each collider's
//   object, and of its body's object when that is a different object. A pair whose collider is
//   disabled or whose object is deactivated ends with an exit; a pair whose collider is destroyed
//   ends silently.
//   OnCollisionEnter(other): two solid colliders touch, at least one on a dynamic body.
// Order of delivery in one frame: trigger exits, trigger enters, collision enters, each in the
// creation order of the pair's colliders.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/scene/Camera.h"

class btCollisionObject;
class btVector3;
class btTransform;
class btDefaultCollisionConfiguration;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace eng {

class Collider;
class Rigidbody;
class DragJoint;
class Transform;
class TransformLook;
class TransformMarks;
struct ColliderProxy;
struct BodyProxy;
struct BodySettings;
struct PhysicsDispatcher;
struct Support;
class ContactTracker;

// Layers are 0..31; a mask has bit n set for layer n.
constexpr int kAllLayers = ~0;
constexpr int LayerMask(int layer) {
    return static_cast<int>(1u << static_cast<unsigned>(layer & 31));
}
constexpr bool MaskHasLayer(int mask, int layer) {
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(layer & 31)) & 1u) != 0;
}

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
    Transform* transform() const;  // the collider's transform
    Rigidbody* rigidbody() const;  // the collider's body, if any
};

class PhysicsWorld : public Subsystem {
  public:
    explicit PhysicsWorld(Engine& e);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics world, made on first use.
    static PhysicsWorld& Of(Engine& e);

    Vec3 gravity{0.f, -9.81f, 0.f};
    float fixedDeltaTime = 0.02f;
    int maxSubSteps = 8;

    // --- queries (see the order above) ---
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      int layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // The ray from `camera` through a screen point (reference screen, origin top left) against a mask.
    std::optional<RaycastHit> ScreenRaycast(const Camera& camera, const Vec2& screenPoint, float maxDistance,
                                            int layerMask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);

    // Layers that never collide nor touch as triggers (both directions).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersInteract(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

    // Brings Bullet up to date with transforms and component settings (queries do it themselves).
    void SyncTransforms();
    // One frame of physics with `dt` seconds (what Phase::Physics does with the scaled frame time).
    void Simulate(float dt);
    void OnFrame(Phase phase) override;

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    // Pairs of objects close enough for Bullet to look at every step (what resting bodies cost).
    size_t contactPairCount() const;

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class DragJoint;
    friend class ContactTracker;
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Add(DragJoint* j);
    void Remove(DragJoint* j);
    void ApplyBodySettings(BodyProxy& b);
    BodySettings SettingsOf(const Rigidbody& rb) const;
    void Sleep(BodyProxy& b);
    void Wake(BodyProxy& b);
    // A wake by what goes on around a sleeper (not by the game): a firm one may sleep again as soon
    // as it holds still.
    void Stir(BodyProxy& b);
    // A firm sleeper's broadphase pairs: dropped with what holds still as it falls asleep, found
    // again as it wakes.
    void DropStillPairs(BodyProxy& b);
    void FindPairs(BodyProxy& b);
    // Wakes the sleeping bodies touching `o` (it is about to go or to move).
    void WakeTouching(const btCollisionObject* o);
    // Wakes the sleepers `o` held up as they fell asleep.
    void WakeHeldBy(const btCollisionObject* o);
    // Whether a sleeper carried by its ancestors to `to` still lies on what held it up.
    bool StillHeld(const BodyProxy& b, const btTransform& to) const;
    // Sets a dynamic body where its transform says (a teleport: no wake).
    void Place(BodyProxy& b, const btTransform& pose);
    // Whether what a firm sleeper lay on has moved or turned since.
    static bool Shifted(const Support& s);
    // After a sub-step: sleepers touched by something moving wake, bodies long at rest sleep.
    void UpdateSleep();

    // The sync after a step: what moves with the bodies in moved_.
    void SyncMoved();
    // One look at the transforms serves a whole sync: nothing moves during one.
    void SyncBody(BodyProxy& b, TransformLook& look);
    void SyncCollider(ColliderProxy& p, TransformLook& look);
    void RebuildBody(BodyProxy& b, TransformLook& look);
    void AddObject(ColliderProxy& p);
    void RemoveObject(ColliderProxy& p);
    void Attach(ColliderProxy& p, BodyProxy* body);
    BodyProxy* FindBodyFor(const Collider* c) const;
    void ForEachCandidate(const btVector3& min, const btVector3& max,
                          const std::function<void(ColliderProxy*)>& fn) const;

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<PhysicsDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // registration order
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<DragJoint*> joints_;
    std::vector<BodyProxy*> moved_;  // dynamic bodies the last step moved
    // Which transforms the proxies' chains run through were written: a sync compares only the
    // proxies below those (and the ones whose components' fields changed).
    std::unique_ptr<TransformMarks> marks_;
    uint64_t bodiesVersion_ = 1;  // bumped when a body comes or goes: attachments are re-resolved
    uint32_t ignoreMatrix_[32] = {};
    bool matrixChanged_ = false;  // every trigger pair is tested again at the next pass
    float accumulator_ = 0.f;

    std::unique_ptr<ContactTracker> contacts_;
};

}  // namespace eng
