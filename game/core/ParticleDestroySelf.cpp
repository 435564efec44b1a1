/*
 * Awake caches a particle system found on the object or below it, and each enable starts a timed
 * wait that ends in VFX::RemoveResources.
 */
#include "game/core/ParticleDestroySelf.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/VFX.h"

COG_COMPONENT(ParticleDestroySelf) {
    t.Field("Time", &ParticleDestroySelf::Time);
}

namespace {

// Searches depth first, an object's own components before its children's, and skips components
// already being destroyed; null when no type name matches.
eng::Component* FindByType(eng::GameObject* go, const std::string& type) {
    for (auto& c : go->components())
        if (c->typeName() == type && !c->IsDestroying()) return c.get();
    for (eng::Transform* child : go->transform()->children())
        if (eng::Component* c = FindByType(child->gameObject(), type)) return c;
    return nullptr;
}

eng::Routine ReturnAfter(double seconds, eng::Transform* self) {
    co_await eng::Wait::Seconds(seconds);
    VFX::RemoveResources(self);
}

}  // namespace

void ParticleDestroySelf::Awake() {
    particle = FindByType(gameObject(), "ParticleSystem");
}

void ParticleDestroySelf::OnEnable() {
    StartRoutine(ReturnAfter(Time, transform()));
}
