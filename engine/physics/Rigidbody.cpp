/*
 * Adds a body to its engine's physics world when enabled, removes it when disabled or destroyed,
 * and routes the game's motion calls. Velocity setters store the value in the component first; if
 * the body is dynamic and has a Bullet body, they also wake it and pass the value on. The getters
 * follow the same split, reading Bullet in that case and the stored value otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(engine()).Add(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(this);
}

// Setting the current value again returns early, so it neither stops a moving body nor wakes a
// sleeping one.
void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    velocity_ = angularVelocity_ = Vec3(0.f);
    if (proxy_ && proxy_->body) {
        world_->Wake(*proxy_);
        proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
        proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

Vec3 Rigidbody::velocity() const {
    if (!kinematic_ && proxy_ && proxy_->body) return Gl(proxy_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    if (!kinematic_ && proxy_ && proxy_->body) {
        world_->Wake(*proxy_);
        proxy_->body->setLinearVelocity(Bt(v));
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (!kinematic_ && proxy_ && proxy_->body) return Gl(proxy_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (!kinematic_ && proxy_ && proxy_->body) {
        world_->Wake(*proxy_);
        proxy_->body->setAngularVelocity(Bt(w));
    }
}

// Forces add up on the proxy instead of going to Bullet here. Without a proxy the call is dropped,
// while an impulse is still kept as velocity.
void Rigidbody::AddForce(const Vec3& force) {
    if (!kinematic_ && proxy_) proxy_->force += force;
}

void Rigidbody::AddImpulse(const Vec3& impulse) {
    if (kinematic_) return;
    if (proxy_ && proxy_->body) {
        world_->Wake(*proxy_);
        proxy_->body->applyCentralImpulse(Bt(impulse));
    } else if (mass > 0) {
        // With no Bullet body the impulse becomes a velocity change by hand: 6 on a mass of 2 adds
        // 3. A mass of zero or less drops it, which also avoids the division by zero.
        velocity_ += impulse / mass;
    }
}

// A body with no Bullet counterpart counts as awake.
bool Rigidbody::IsSleeping() const {
    return proxy_ && proxy_->body && !proxy_->body->isActive();
}

void Rigidbody::WakeUp() {
    if (proxy_ && proxy_->body) world_->Wake(*proxy_);
}

// isKinematic is a property so that writes go through SetKinematic and its velocity reset.
COG_COMPONENT(Rigidbody) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("constraints", &Rigidbody::constraints)
        .Field("firmSleep", &Rigidbody::firmSleep)
        .Field("sleepDelay", &Rigidbody::sleepDelay)
        .Property(
            "isKinematic", [](const Rigidbody& r) { return Json(r.isKinematic()); },
            [](Rigidbody& r, const Json& j) { r.SetKinematic(j.get<bool>()); });
}

}  // namespace eng
