/*
 * Ties a collider's lifetime to the physics world: enabling adds it, while disabling or destroying
 * removes it if world_ is set.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {
std::atomic<uint64_t> g_nextCollider{1};
}

Collider::Collider() : creationIndex_(g_nextCollider++) {}

Collider::~Collider() {
    if (world_) world_->Remove(this);
}

int Collider::layer() const {
    return gameObject()->layer;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!proxy_) return nullptr;
    // The search starts at the collider's own object and passes over disabled bodies, so an
    // enabled one higher up can still be found.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Of(engine()).Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

}  // namespace eng
