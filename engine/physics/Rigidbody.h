#pragma once
// A body that moves its object. Dynamic bodies are moved by the physics step (gravity, contacts,
// velocity, drag joints) and write their pose back to the transform; kinematic bodies follow their
// transform and push dynamic ones. Setting the transform of a dynamic body teleports it, keeping
// its velocity. The shape is made of the non-trigger colliders on the object and its children
// (down to the next Rigidbody).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

struct BodyProxy;
class PhysicsWorld;

// Axis freezes (bit values match the usual editor convention).
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass = 1.f;
    float drag = 0.f;           // linear: velocity falls by exp(-drag) per second
    float angularDrag = 0.05f;  // the same for spin
    bool useGravity = true;
    int constraints = FreezeNone;  // RigidbodyConstraints bits
    // Asleep, it holds like the ground: what pushes it or lands on it gently leaves it asleep, and
    // it keeps no contacts with what holds still. It wakes for a real hit, a kinematic body moving
    // into it, the game moving it or setting its velocity, force or impulse, and when what held it
    // up moves or goes. For heaps of props whose exact pose matters to nobody: a heap of firm
    // sleepers costs next to nothing, where plain sleepers wake each other as bodies land on them.
    bool firmSleep = false;
    // Seconds slower than the sleeping thresholds before the body sleeps (Bullet's 2 at most).
    float sleepDelay = 2.f;

    bool isKinematic() const { return kinematic_; }
    // Switching to dynamic starts from rest; switching to kinematic stops the body where it is.
    void SetKinematic(bool kinematic);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vec3& w);
    void AddForce(const Vec3& force);      // over the next physics step
    void AddImpulse(const Vec3& impulse);  // at once
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    bool kinematic_ = false;
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
    PhysicsWorld* world_ = nullptr;
    BodyProxy* proxy_ = nullptr;
};

}  // namespace eng
