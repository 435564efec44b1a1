#pragma once
// Pulls a connected dynamic body toward this object's position with a damped spring, the way a
// finger drags a held thing. Stiffness is a frequency and a damping ratio, so the pull does not
// depend on the body's mass; with a damping ratio of 1 the body settles without overshoot and
// stops at the target (gravity on the pulled axes is compensated). Kinematic bodies are not moved.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Rigidbody;

class DragJoint : public Component {
  public:
    float frequency = 8.f;     // Hz
    float dampingRatio = 1.f;  // 1 = critically damped
    float maxSpeed = 0.f;      // world units per second; 0 = unlimited
    // Keep the body's offset from the anchor at Connect time instead of pulling its origin onto it.
    bool keepOffset = true;
    Vec3 axes{1.f};  // world axes pulled (1) or left free (0)

    void Connect(Rigidbody* body);
    void Disconnect();
    Rigidbody* connectedBody() const { return body_.Get(); }
    Vec3 offset() const { return offset_; }
    // Where the body's origin is pulled to.
    Vec3 Target() const;

    // The body's new velocity after one step of length h: an implicit spring-damper update
    // (stable for any stiffness). `gravity` is what the step will add and is cancelled out.
    Vec3 DriveVelocity(const Vec3& position, const Vec3& velocity, const Vec3& gravity, float h) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    WeakRef<Rigidbody> body_;
    Vec3 offset_{0.f};
};

}  // namespace eng
