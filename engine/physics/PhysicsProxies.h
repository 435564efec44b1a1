#pragma once
// Bullet-side state of colliders and bodies. Private to engine/physics.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/TransformLook.h"
#include "engine/core/TransformMarks.h"
#include "engine/physics/Collider.h"

namespace eng {

class Rigidbody;
struct BodyProxy;

// Tags in btCollisionObject::getUserIndex().
enum ProxyTag : int { kTagCollider = 1, kTagBody = 2 };
// Broadphase groups.
enum ProxyGroup : int { kGroupQuery = 1, kGroupStatic = 2, kGroupBody = 4 };

// How `t` and its ancestors changed since `seen` was taken (then `seen` is refreshed).
enum class ChainChange { None, Moved, Reparented };  // Reparented: other ancestors, or the first look
ChainChange CompareChain(TransformLook& look, const Transform* t, TransformStamp& seen);
// True (and `seen` refreshed) when `t` or any ancestor changed since `seen` was taken.
inline bool ChainChanged(TransformLook& look, const Transform* t, TransformStamp& seen) {
    return CompareChain(look, t, seen) != ChainChange::None;
}
// A pose without scale.
btTransform PoseOf(const Vec3& p, const Quat& r);
// The rotation part of a transform's last pose, kept while its rotation stands.
struct PoseBasis {
    uint64_t turn = 0;  // TransformStamp::turn it was made for
    btMatrix3x3 basis;
};
// PoseOf(at, t's world rotation), the rotation part from `kept` while t's rotation stands.
btTransform PoseOf(TransformLook& look, const Transform* t, const Vec3& at, PoseBasis& kept);
// World pose of `t` without scale.
inline btTransform PoseOf(TransformLook& look, const Transform* t, PoseBasis& kept) {
    return PoseOf(look, t, look.position(t), kept);
}

btVector3 Bt(const Vec3& v);
Vec3 Gl(const btVector3& v);
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s);
// Same pose within 0.1 mm and a hair of rotation.
bool Close(const btTransform& a, const btTransform& b);
btTransform Lerp(const btTransform& a, const btTransform& b, float t);
// Whether two convex shapes touch or overlap (distance of the cores against the margins: no
// penetration depth is computed, so deep overlaps cost no more than shallow ones).
bool ShapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b,
                   const btTransform& tb);

struct ColliderProxy;
struct BodyProxy;
// Whether a sphere touches or overlaps a collider's shape, exactly (no margins).
bool SphereOverlaps(const btVector3& center, float radius, const ColliderProxy& p);
// The proxies behind Bullet objects (null for other kinds); asked for every pair and manifold.
inline ColliderProxy* ProxyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagCollider ? static_cast<ColliderProxy*>(o->getUserPointer())
                                                  : nullptr;
}
inline BodyProxy* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagBody ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}
int LayerOf(const btCollisionObject* o);

struct ColliderProxy {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    ShapeDesc desc;
    bool trigger = false;
    Vec3 center{0.f};
    Vec3 scale{1.f};
    int layer = 0;
    bool changed = true;       // moved, reshaped, re-layered or re-attached since the last trigger pass
    bool listed = false;       // in the trigger pass's list of colliders that move with a body
    TransformFollower follow;  // marked: new, its chain was written since the last sync, its body went
    TransformStamp chain;      // of its transform, as last seen
    btTransform pose = btTransform::getIdentity();
    PoseBasis basis;
    BodyProxy* body = nullptr;
    bool bodyGone = false;  // the body it moved with went: it is grouped anew at the next sync
    uint64_t bodiesVersion = 0;
    btTransform localToBody = btTransform::getIdentity();
    bool atOrigin = true;  // Close(localToBody, identity), kept with it
    bool inWorld = false;
    bool solidStatic() const { return !trigger && !body; }
    bool inCompound() const { return !trigger && body; }
};

// Motion state of a body: kinematic bodies are driven through it.
struct BodyMotion : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = pose; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodySettings {
    bool kinematic = false;
    float mass = 1.f;
    int constraints = 0;
    bool useGravity = true;
    float drag = 0.f, angularDrag = 0.f;
    Vec3 gravity{0.f};
    bool firmSleep = false;
    float sleepDelay = 2.f;
    bool operator==(const BodySettings&) const = default;
};

// What held a body up as it fell asleep: the object, its pose then, and the sleeper's touching
// points (in the sleeper's frame and in the support's) with the support's normal there (support's
// frame).
struct Support {
    const btCollisionObject* object = nullptr;
    btTransform pose = btTransform::getIdentity();
    btVector3 normal{0, 1, 0};
    int points = 0;
    btVector3 onBody[4];
    btVector3 onSupport[4];
};

struct BodyProxy {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<BodyMotion> motion;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;  // compound child index -> collider
    TransformStamp chain;                  // of its transform, as last seen
    PoseBasis basis;                       // of its pose
    BodySettings settings;
    btTransform prev = btTransform::getIdentity();    // kinematic: pose at the last step
    btTransform target = btTransform::getIdentity();  // kinematic: pose the transform asks for
    Vec3 force{0.f};
    bool dirty = true;
    TransformFollower follow;  // marked: new, or its chain was written since the last sync
    bool inWorld = false;
    // Put to sleep by the world on its own (see PhysicsWorld::Sleep): held in place with no mass,
    // so it neither merges the islands of the bodies resting on it nor wakes with them.
    bool asleep = false;
    btVector3 sleepInertia{0, 0, 0};
    int mask = 0;            // broadphase mask while in the world
    bool stepMoved = false;  // during the sync after a step: the step moved it
    // A sleeper's: what held it up as it fell asleep, and where.
    std::vector<Support> supports;
    // Asleep and carried by its moving ancestors since the last step (on what still holds it).
    bool carried = false;
    // A firm sleeper woken by what went on around it, not by the game: it sleeps again as soon as
    // it has held still for a few steps (where it stood, stillSteps steps long).
    bool stirred = false;
    int stillSteps = 0;
    btTransform stillPose = btTransform::getIdentity();
    bool firmlyAsleep() const { return asleep && settings.firmSleep; }
};

}  // namespace eng
