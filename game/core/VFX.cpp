/*
 * Passes static spawn and despawn calls on to the object pool that sits beside this component, so
 * callers need no instance. Awake has to run first: until it stores the pool and clears IsDestroy,
 * spawn requests return null.
 */
#include "game/core/VFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

COG_COMPONENT(VFX) {}

void VFX::Awake() {
    pool.Reset(gameObject()->GetComponent<eng::ObjectPool>());
    Tra = transform();
    gameObject()->DontDestroyOnLoad();
    IsDestroy = false;
}

void VFX::OnDestroy() {
    IsDestroy = true;
    Tra = nullptr;
}

eng::Transform* VFX::GetResources(const std::string& Name, eng::Transform* parent) {
    if (IsDestroy) return nullptr;
    eng::ObjectPool* p = pool.Get();
    return p ? p->Spawn(Name, parent) : nullptr;
}

eng::Transform* VFX::GetResources(const std::string& Name) {
    if (IsDestroy) return nullptr;
    eng::ObjectPool* p = pool.Get();
    return p ? p->Spawn(Name) : nullptr;
}

void VFX::RemoveResources(eng::Transform* tra) {
    // Does nothing once the pool is gone.
    if (eng::ObjectPool* p = pool.Get()) p->Despawn(tra, Tra);
}
