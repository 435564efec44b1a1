/*
 * Keeps a list of instances for each name, each a weak reference with a spawned flag. Spawn takes
 * the first idle entry or makes a new one, and Despawn only clears the flag and parks the object,
 * so entries leave a list only when Prune finds their object gone. The flag, not the active state,
 * decides what is free: an object merely deactivated by the game still counts as spawned.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace eng {

COG_COMPONENT(ObjectPool) {
    t.Field("templates", &ObjectPool::templates).Field("preload", &ObjectPool::preload);
}

std::string ObjectPool::TemplatePath(const std::string& name) const {
    auto it = templates.find(name);
    return it != templates.end() ? it->second : "Pool/" + name;
}

void ObjectPool::Awake() {
    for (auto& [name, count] : preload) Preload(name, count);
}

void ObjectPool::Prune(std::vector<Instance>& list) {
    // Instances destroyed with a scene they were spawned into are gone for good.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Instance& i) { return !i.go; }), list.end());
}

// The new entry starts as spawned, and Preload clears that for the ones it parks. The returned
// pointer points into the vector, so it is good only until that list grows or is pruned.
ObjectPool::Instance* ObjectPool::Make(const std::string& name) {
    GameObject* go = engine().Instantiate(TemplatePath(name), transform());
    if (!go) {
        Log::Error("pool: no template for '{}'", name);
        return nullptr;
    }
    auto& list = instances_[name];
    list.push_back({WeakRef<GameObject>(go), true});
    return &list.back();
}

// The count covers all living instances of the name, spawned ones included: with 3 alive and a
// count of 5, 2 are made. A count already reached makes none.
void ObjectPool::Preload(const std::string& name, int count) {
    auto& list = instances_[name];
    Prune(list);
    for (int i = static_cast<int>(list.size()); i < count; ++i) {
        Instance* inst = Make(name);
        // One failure ends the loop, so a missing template is logged once and not for each
        // instance wanted.
        if (!inst) return;
        inst->spawned = false;
        inst->go->SetActive(false);
    }
}

Transform* ObjectPool::Spawn(const std::string& name) {
    return Spawn(name, transform());
}

Transform* ObjectPool::Spawn(const std::string& name, Transform* parent) {
    if (!parent) parent = transform();
    auto& list = instances_[name];
    Prune(list);
    for (Instance& inst : list) {
        if (inst.spawned) continue;
        GameObject* go = inst.go.Get();
        // Marked before activation, so a component that spawns the same name from its OnEnable
        // cannot be handed this instance again.
        inst.spawned = true;
        go->transform()->SetParent(parent, false);
        go->SetActive(false);  // a parked instance is inactive already; this makes sure OnEnable comes
        go->SetActive(true);
        return go->transform();
    }
    // Nothing was idle. Make appends to the same vector and may move its entries, so no earlier
    // reference into it is used from here on.
    Instance* made = Make(name);
    if (!made) return nullptr;
    GameObject* go = made->go.Get();
    go->transform()->SetParent(parent, false);
    if (!go->activeSelf()) go->SetActive(true);
    return go->transform();
}

// The caller has only the object and not its name, so this searches the lists of all names; the
// cost grows with the whole pool.
ObjectPool::Instance* ObjectPool::Record(const GameObject* go) {
    for (auto& [name, list] : instances_)
        for (Instance& inst : list)
            if (inst.go.Get() == go) return &inst;
    return nullptr;
}

void ObjectPool::Despawn(Transform* instance, Transform* parent) {
    if (!instance) return;
    GameObject* go = instance->gameObject();
    Instance* inst = Record(go);
    if (!inst) {
        Log::Error("pool: '{}' did not come from this pool", go->name);
        return;
    }
    // A second Despawn of a parked instance does nothing, not even move it to the new parent.
    if (!inst->spawned) return;
    inst->spawned = false;
    go->SetActive(false);
    instance->SetParent(parent ? parent : transform(), false);
}

bool ObjectPool::IsSpawned(const Transform* instance) const {
    if (!instance) return false;
    for (auto& [name, list] : instances_)
        for (const Instance& inst : list)
            if (inst.go.Get() == instance->gameObject()) return inst.spawned;
    return false;
}

// Counting does not prune, so entries whose object is gone are skipped here.
int ObjectPool::SpawnedCount(const std::string& name) const {
    auto it = instances_.find(name);
    if (it == instances_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const Instance& i) { return i.go && i.spawned; }));
}

int ObjectPool::IdleCount(const std::string& name) const {
    auto it = instances_.find(name);
    if (it == instances_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const Instance& i) { return i.go && !i.spawned; }));
}

}  // namespace eng
