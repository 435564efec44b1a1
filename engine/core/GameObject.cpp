/*
 * Turns changes of active state, parent and enabled flag into the Awake, OnEnable and OnDisable
 * calls of components, run through Engine::Guard. RefreshHierarchyActive carries a change down the
 * tree, and Awaken brings up a single component. The cached activeInHierarchy_ and each
 * component's awoken_ and enableCalled_ decide which hooks are due. While constructing_ is set,
 * the flags still change but these paths hold the hooks back.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace eng {

GameObject::GameObject(Engine* engine, std::string n)
    : name(std::move(n)), engine_(engine), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyActive(true);
}

void GameObject::OnParentChanged() {
    if (transform_.parent() == nullptr) {
        auto& roots = engine_->roots_;
        // The search keeps a root that is reported again from being listed twice.
        if (std::find(roots.begin(), roots.end(), this) == roots.end()) roots.push_back(this);
    } else {
        auto& roots = engine_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    RefreshHierarchyActive(true);
}

// Reads the parent's cached flag, so a parent must be refreshed before its children; the recursion
// at the end keeps that order. An object with activeSelf_ true under an inactive parent gets
// false.
void GameObject::RefreshHierarchyActive(bool deliver) {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    bool was = activeInHierarchy_;
    activeInHierarchy_ = now;
    if (deliver && !constructing_ && now != was) {
        // Snapshot: hooks may add components.
        std::vector<Component*> comps;
        for (auto& c : components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->IsDestroying()) continue;
            if (now) {
                Awaken(c);
            } else {
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    Engine::Guard("OnDisable", [c] { c->OnDisable(); });
                }
                // Deactivation stops routines even for a component that was disabled, whereas
                // SetEnabled(false) leaves them running.
                engine_->routines().StopAll(c);
            }
        }
    }
    // Children see the new state (copy: a hook may re-parent).
    auto kids = transform_.children();
    for (Transform* c : kids) c->gameObject()->RefreshHierarchyActive(deliver);
}

// Awake runs once, even on a disabled component. Both flags are set before their hook, so a hook
// that re-enters here cannot run twice. The second test comes after Awake because Awake may change
// its inputs: if it calls SetEnabled(false), OnEnable is skipped until the component is enabled
// again.
void GameObject::Awaken(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        engine_->pendingStart_.push_back(c);
        Engine::Guard("Awake", [c] { c->Awake(); });
    }
    if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_ && !c->IsDestroying()) {
        c->enableCalled_ = true;
        Engine::Guard("OnEnable", [c] { c->OnEnable(); });
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set first, since transform(), engine() and the hooks below reach
    // everything through it.
    raw->owner_ = this;
    if (const TypeDesc* d = ComponentRegistry::Get().Find(*raw)) raw->typeName_ = d->name;
    components_.push_back(std::move(c));
    engine_->RegisterComponent(raw);
    raw->Attached();
    if (!constructing_ && activeInHierarchy_) Awaken(raw);
}

Component* GameObject::AddComponentByName(const std::string& typeName) {
    const TypeDesc* d = ComponentRegistry::Get().Find(typeName);
    if (!d) return nullptr;
    auto c = d->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void GameObject::DontDestroyOnLoad() {
    if (transform_.parent()) transform_.SetParent(nullptr, true);
    persistent_ = true;
}

// --- Component ------------------------------------------------------------------------

uint32_t Component::AssignClassId() const {
    static std::unordered_map<std::type_index, uint32_t> ids;
    // Ids start at 1 and follow first use: the third class asked gets 3. For a known class
    // try_emplace keeps the stored id.
    auto [it, added] = ids.try_emplace(std::type_index(typeid(*this)), static_cast<uint32_t>(ids.size() + 1));
    classId_ = it->second;
    return classId_;
}

Transform* Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // On an inactive object only the flag is stored; Awaken reads it on activation.
    if (!owner_->activeInHierarchy_ || owner_->constructing_) return;
    if (e) {
        owner_->Awaken(this);
    } else if (enableCalled_) {
        enableCalled_ = false;
        Engine::Guard("OnDisable", [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy_ && !IsDestroying() && !owner_->constructing_;
}

RoutineHandle Component::StartRoutine(Routine r) {
    if (IsDestroying() || !owner_->activeInHierarchy_) return {};  // as on an inactive object
    return engine().routines().Start(this, std::move(r));
}
void Component::StopRoutine(RoutineHandle h) {
    engine().routines().Stop(h);
}
void Component::StopAllRoutines() {
    engine().routines().StopAll(this);
}

}  // namespace eng
