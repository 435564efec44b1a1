/*
 * Works out the velocity that draws a connected body toward this object; PhysicsWorld applies it.
 * While enabled, the joint is registered there, and Simulate wakes the body and sets its velocity
 * before each sub-step. Without a connected body the joint is skipped.
 */
#include "engine/physics/DragJoint.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void DragJoint::Connect(Rigidbody* body) {
    body_.Reset(body);
    offset_ = body && keepOffset ? transform()->position() - body->transform()->position() : Vec3(0.f);
    if (body) body->WakeUp();
}

void DragJoint::Disconnect() {
    body_.Reset();
}

Vec3 DragJoint::Target() const {
    return transform()->position() - offset_;
}

Vec3 DragJoint::DriveVelocity(const Vec3& position, const Vec3& velocity, const Vec3& gravity,
                              float h) const {
    const float w = 2.f * 3.14159265f * std::max(frequency, 0.f);
    // Frequency 0 gives w = 0 and d = 1: no pull, but gravity is still cancelled on the pulled
    // axes.
    const float d = 1.f + 2.f * std::max(dampingRatio, 0.f) * w * h + h * h * w * w;
    Vec3 target = Target();
    Vec3 out = velocity;
    Vec3 pulled(0.f);
    for (int k = 0; k < 3; ++k) {
        if (axes[k] == 0.f) continue;
        // Implicit Euler of x'' = w^2 (target - x) - 2 zeta w x', less what gravity will add.
        out[k] = (velocity[k] + h * w * w * (target[k] - position[k])) / d - gravity[k] * h;
        // Gravity's share is left out and free axes stay 0, so maxSpeed caps only the pulled
        // motion.
        pulled[k] = out[k] + gravity[k] * h;
    }
    if (maxSpeed > 0.f) {
        float s = glm::length(pulled);
        if (s > maxSpeed) {
            for (int k = 0; k < 3; ++k)
                if (axes[k] != 0.f) out[k] = pulled[k] * (maxSpeed / s) - gravity[k] * h;
        }
    }
    return out;
}

void DragJoint::OnEnable() {
    PhysicsWorld::Of(engine()).Add(this);
}

void DragJoint::OnDisable() {
    // Get, unlike Of, does not create a world just to leave it.
    if (auto* w = engine().Get<PhysicsWorld>()) w->Remove(this);
}

COG_COMPONENT(DragJoint) {
    t.Field("frequency", &DragJoint::frequency)
        .Field("dampingRatio", &DragJoint::dampingRatio)
        .Field("maxSpeed", &DragJoint::maxSpeed)
        .Field("keepOffset", &DragJoint::keepOffset)
        .Field("axes", &DragJoint::axes);
}

}  // namespace eng
