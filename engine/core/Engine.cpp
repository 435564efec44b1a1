/*
 * Owns the game objects, builds them from JSON descriptions, steps them frame by frame and takes
 * them apart. Tick fixes the order: input, first starts, updates, routines, late updates, physics,
 * destruction, and the scene swap last. Destroy marks and queues, leaving the freeing to the end
 * of Tick, while DestroyImmediate and LoadSceneImmediate act at once. The component lists stay
 * sorted by registration number; a removed entry becomes a null slot, so loops over the lists keep
 * their positions, and Tick later squeezes the slots out.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/core/Registry.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {
// Names the engine that was constructed or ticked last, when several exist.
Engine* g_current = nullptr;
}

Engine::Engine(std::string assetsDir)
    : routines_(std::make_unique<RoutineScheduler>(&time_.time, &time_.unscaledTime, &time_.frameCount)),
      assets_(std::make_unique<Assets>(std::move(assetsDir))) {
    // Set before the services are made, so Current() already answers while their constructors run.
    g_current = this;
    Emplace<Random>();
    Emplace<Clock>();
    Emplace<TweenManager>(*this);
}

Engine::~Engine() {
    // Tear down in reverse creation order without delivering hooks to half-dead objects.
    std::vector<GameObject*> roots = roots_;
    // Walks a copy because DestroyNow erases from roots_. The scheduler has to outlive this loop,
    // since DestroyNow stops routines through it, and the services go last of all.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
    routines_.reset();
    objects_.clear();
    services_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::GuardFailed(const char* what, const char* why) {
    if (why)
        Log::Error("{} failed: {}", what, why);
    else
        Log::Error("{} failed", what);
}

void Engine::RunPhase(Phase p) {
    // Indexes and rereads the size because OnFrame may add a subsystem and make the vector
    // reallocate. One added for the same phase still runs in this pass.
    for (size_t i = 0; i < subsystems_.size(); ++i)
        if (subsystems_[i].first == p && subsystems_[i].second) subsystems_[i].second->OnFrame(p);
}

void Engine::AddSubsystem(Phase phase, Subsystem* s) {
    subsystems_.emplace_back(phase, s);
}

void Engine::RemoveSubsystem(Subsystem* s) {
    for (auto& e : subsystems_)
        if (e.second == s) e.second = nullptr;
    // During a frame the entry is only nulled, as erasing would shift the entries under RunPhase.
    // A removal outside a frame also sweeps out the nulls left behind.
    if (!inFrame_)
        subsystems_.erase(
            std::remove_if(subsystems_.begin(), subsystems_.end(), [](auto& e) { return !e.second; }),
            subsystems_.end());
}

void Engine::Tick(float dt) {
    if (dt < 0) dt = 0;
    g_current = this;
    inFrame_ = true;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, time advances by 0.01 and unscaledTime by 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;

    RunPhase(Phase::Input);

    // Start() for everything awoken since the last frame that is now active and enabled. Only started
    // components are in the hook lists, in registration order (they join as they start).
    std::vector<Component*> starts;
    starts.swap(pendingStart_);
    for (Component* c : starts) {
        if (!c || c->IsDestroying()) continue;
        if (c->isActiveAndEnabled()) {
            c->started_ = true;
            // Joining happens before the update loops below, so a component gets its first Update
            // in the same frame as its Start. A class without an Update also joins, and leaves
            // after the base version has set noUpdate_.
            if (!c->noUpdate_) Join(updaters_, c);
            if (!c->noLateUpdate_) Join(lateUpdaters_, c);
            Guard("Start", [c] { c->Start(); });
        } else {
            // Not active yet: it goes back in the queue, so Start waits for the first frame that
            // finds it active and enabled.
            pendingStart_.push_back(c);
        }
    }

    // The count is fixed up front. A component unregistered by another one's Update leaves a null
    // slot, which is skipped.
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i].c;
        if (!c || !c->isActiveAndEnabled()) continue;
        Guard("Update", [c] { c->Update(); });
        // Reads the slot again instead of c: if Update destroyed its own object at once, c is
        // freed and the slot is null.
        if (updaters_[i].c && updaters_[i].c->noUpdate_) {  // still there: it has none
            updaters_[i].c = nullptr;
            emptySlots_ = true;
        }
    }
    routines_->Update();
    RunPhase(Phase::PostUpdate);
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i].c;
        if (!c || !c->isActiveAndEnabled()) continue;
        Guard("LateUpdate", [c] { c->LateUpdate(); });
        if (lateUpdaters_[i].c && lateUpdaters_[i].c->noLateUpdate_) {
            lateUpdaters_[i].c = nullptr;
            emptySlots_ = true;
        }
    }
    RunPhase(Phase::Physics);

    // End of frame: destruction, then the scene swap.
    while (!pendingDestroy_.empty()) {
        // The batch is swapped out because DestroyNow edits pendingDestroy_, and because an
        // OnDestroy hook may queue more objects. The outer loop repeats until none are left, so
        // those go in this frame too.
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy_);
        for (GameObject* go : batch) DestroyNow(go);
    }
    // Components destroyed on their own (their objects live on).
    std::vector<Component*> dead;
    // Runs after the object loop, in which DestroyNow has dropped queued components whose objects
    // it freed, so the owners of those taken here still exist. Components queued by the hooks
    // below wait for the next frame.
    dead.swap(pendingComponentDestroy_);
    for (Component* c : dead) {
        GameObject* go = c->owner_;
        if (c->enableCalled_) Guard("OnDisable", [c] { c->OnDisable(); });
        if (c->awoken_ && !c->destroyDelivered_) {
            c->destroyDelivered_ = true;
            Guard("OnDestroy", [c] { c->OnDestroy(); });
        }
        routines_->StopAll(c);
        // The lists hold raw pointers, so they must let go of the component before the erase below
        // frees it.
        UnregisterComponent(c);
        auto& comps = go->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }),
                    comps.end());
    }
    // Squeezing waits until no hook list is being walked. remove_if keeps the relative order that
    // the binary searches rely on.
    if (emptySlots_) {
        emptySlots_ = false;
        for (auto* list : {&components_, &updaters_, &lateUpdaters_})
            list->erase(std::remove_if(list->begin(), list->end(), [](const Registered& r) { return !r.c; }),
                        list->end());
    }
    RunPhase(Phase::EndOfFrame);
    // A LoadScene from anywhere in the frame takes effect here. inFrame_ is still true, so
    // subsystems removed during the swap are nulled, not erased.
    if (!pendingScene_.empty()) SwapScene();
    inFrame_ = false;
}

// --- objects ------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = go.get();
    // objects_ is the owner; roots_, the children lists and the returned pointer merely refer to
    // the object.
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    } else {
        roots_.push_back(raw);
    }
    raw->RefreshHierarchyActive(false);
    return raw;
}

void Engine::RegisterComponent(Component* c) {
    // Numbers only grow, so appending keeps components_ sorted.
    c->order_ = nextOrder_++;
    components_.push_back({c->order_, c});
}

namespace {
auto ByOrder = [](const auto& r, uint64_t order) { return r.order < order; };
}

// Inserts by registration number, not by start time. With 3, 7 and 9 in the list, 12 is appended,
// while 5, registered early but started late, goes in before 7.
void Engine::Join(std::vector<Registered>& list, Component* c) {
    if (list.empty() || list.back().order < c->order_) {
        list.push_back({c->order_, c});
        return;
    }
    list.insert(std::lower_bound(list.begin(), list.end(), c->order_, ByOrder), Registered{c->order_, c});
}

void Engine::UnregisterComponent(Component* c) {
    for (auto* list : {&components_, &updaters_, &lateUpdaters_}) {
        // A nulled slot keeps its number, so the search also works across gaps. If c never joined
        // this list, the search lands on another entry or the end, and the test below rejects it.
        auto it = std::lower_bound(list->begin(), list->end(), c->order_, ByOrder);
        if (it != list->end() && it->c == c) {
            it->c = nullptr;
            emptySlots_ = true;
        }
    }
    for (auto& p : pendingStart_)
        if (p == c) p = nullptr;
}

// Marks the whole subtree at once, so it reads as destroyed from now on, but queues just the top
// object, because DestroyNow collects the rest. A second call on any marked object does nothing.
void Engine::Destroy(GameObject* go) {
    if (!go || go->IsDestroying()) return;
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->MarkDestroying();
        for (auto& c : o->components_) c->MarkDestroying();
        for (Transform* t : o->transform_.children()) mark(t->gameObject());
    };
    mark(go);
    pendingDestroy_.push_back(go);
}

void Engine::Destroy(Component* c) {
    if (!c || c->IsDestroying() || c->owner_->IsDestroying()) return;  // a dying object takes it along
    c->MarkDestroying();
    pendingComponentDestroy_.push_back(c);
}

void Engine::DestroyImmediate(GameObject* go) {
    if (!go) return;
    go->MarkDestroying();
    // An object already queued by Destroy is accepted too; DestroyNow takes it out of the queue.
    DestroyNow(go);
}

// Frees go and its subtree: collect, mark, run hooks, unlink, free. go may already have been freed
// with its parent, so the first check compares addresses and reads nothing from it.
void Engine::DestroyNow(GameObject* go) {
    // Already gone? (a parent destroyed in the same batch takes its children along)
    if (std::none_of(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; })) return;
    // The subtree, children before their parents.
    std::vector<GameObject*> doomed;
    // For R with children A and B, and C below A, the order is B, C, A, R.
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        auto kids = o->transform_.children();
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) collect((*k)->gameObject());
        doomed.push_back(o);
    };
    collect(go);
    for (GameObject* o : doomed) {
        // Marking comes before any hook, so a Destroy call from a hook on part of this tree
        // returns early.
        o->MarkDestroying();
        for (auto& c : o->components_) c->MarkDestroying();
    }
    // Every hook of the tree runs before any of it is freed: an OnDestroy may still reach into
    // its children (they read as destroyed, but their memory is there).
    for (GameObject* o : doomed) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* raw = o->components_[i].get();
            if (raw->enableCalled_) {
                raw->enableCalled_ = false;
                Guard("OnDisable", [raw] { raw->OnDisable(); });
            }
            // A component that never awoke gets no OnDestroy.
            if (raw->awoken_ && !raw->destroyDelivered_) {
                raw->destroyDelivered_ = true;
                Guard("OnDestroy", [raw] { raw->OnDestroy(); });
            }
            routines_->StopAll(raw);
            UnregisterComponent(raw);
        }
        o->reaped_ = true;
    }
    // Only the top needs unlinking, since everything below it is freed together with it.
    go->transform_.DetachFromParent();
    roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
    // Both queues are filtered before the objects are freed, because the tests read reaped_
    // through the queued pointers.
    pendingComponentDestroy_.erase(
        std::remove_if(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(),
                       [](Component* c) { return c->owner_->reaped_; }),
        pendingComponentDestroy_.end());
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [](GameObject* p) { return !p || p->reaped_; }),
                          pendingDestroy_.end());
    // The reaped objects are the doomed ones: found by address, without reading every object.
    std::sort(doomed.begin(), doomed.end());
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [&](auto& p) { return std::binary_search(doomed.begin(), doomed.end(), p.get()); }),
        objects_.end());
}

// Objects of the scene come before persistent ones, so Find prefers a scene object when both have
// the same name.
std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_)
        if (!r->persistent_ && !r->IsDestroying()) out.push_back(r);
    for (GameObject* r : roots_)
        if (r->persistent_ && !r->IsDestroying()) out.push_back(r);
    return out;
}

GameObject* Engine::Find(std::string_view path) const {
    size_t slash = path.find('/');
    // "Canvas/Panel/Title" splits into the root name "Canvas" and "Panel/Title", which is searched
    // below it. If that root lacks the rest, the next root of the same name is tried.
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : Roots()) {
        if (r->name != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// --- templates ---------------------------------------------------------------------------

void Engine::BuildInto(GameObject* go, const Json& desc, std::vector<GameObject*>& built) {
    // The template is applied first, so whatever this description states itself overrides it, and
    // keys it leaves out keep the template's values. A template may in turn name another template.
    if (auto t = desc.find("template"); t != desc.end()) {
        if (const Json* base = assets_->Template(t->get<std::string>())) {
            // The template's own name would replace the one given at creation. A child made as
            // "Left" from a template named "Button" stays "Left".
            std::string keep = go->name;
            BuildInto(go, *base, built);
            if (!keep.empty()) go->name = keep;
        } else {
            Log::Error("missing template '{}'", t->get<std::string>());
        }
    }
    if (auto v = desc.find("name"); v != desc.end()) go->name = v->get<std::string>();
    if (auto v = desc.find("layer"); v != desc.end()) go->layer = v->get<int>();
    if (auto v = desc.find("pos"); v != desc.end()) go->transform_.SetLocalPosition(v->get<Vec3>());
    if (auto v = desc.find("rot"); v != desc.end()) go->transform_.SetLocalRotation(v->get<Quat>());
    if (auto v = desc.find("scale"); v != desc.end()) {
        // Scale may be written as a single number or as a full vector.
        if (v->is_number())
            go->transform_.SetLocalScale(Vec3(v->get<float>()));
        else
            go->transform_.SetLocalScale(v->get<Vec3>());
    }
    if (auto v = desc.find("active"); v != desc.end()) {
        go->activeSelf_ = v->get<bool>();
        go->RefreshHierarchyActive(false);
    }
    if (auto comps = desc.find("components"); comps != desc.end()) {
        for (const Json& cd : *comps) {
            std::string type = cd.value("type", "");
            const TypeDesc* td = ComponentRegistry::Get().Find(type);
            if (!td) {
                Log::Error("{}: unknown component type '{}'", go->name, type);
                continue;
            }
            // A component of exactly this type is reused, which lets a description adjust one the
            // template made instead of adding a second. It also means two entries of one type in
            // the same list end up in one component.
            Component* target = nullptr;
            for (auto& c : go->components_) {
                const Component& existing = *c;
                if (std::type_index(typeid(existing)) == td->type) target = c.get();
            }
            if (!target) target = go->AddComponentByName(type);
            ComponentRegistry::Get().ApplyFields(*target, cd);
        }
    }
    if (auto kids = desc.find("children"); kids != desc.end()) {
        for (const Json& kd : *kids) {
            // Overrides of a child the template already made ("override": true) reach it by name.
            GameObject* child = nullptr;
            if (kd.value("override", false)) {
                if (Transform* t = go->transform_.Find(kd.value("name", ""))) child = t->gameObject();
            }
            // An override whose name is not found also gets a new child. One that is found was
            // created by the template pass, so it is already in `built`.
            if (!child) {
                child = CreateObject(kd.value("name", "GameObject"), &go->transform_);
                child->constructing_ = true;
                built.push_back(child);
            }
            BuildInto(child, kd, built);
        }
    }
}

// Works in full passes over the tree: flags, then activity, then Awake. The first Awake therefore
// finds all objects built, with their fields set. Parents come before their children in `built`.
void Engine::Activate(const std::vector<GameObject*>& built) {
    for (GameObject* go : built) go->constructing_ = false;
    for (GameObject* go : built) go->RefreshHierarchyActive(false);
    for (GameObject* go : built) {
        if (go->IsDestroying() || !go->activeInHierarchy_) continue;
        // Copied because an Awake hook may add components and change the vector being walked.
        std::vector<Component*> comps;
        for (auto& c : go->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (!c->IsDestroying()) go->Awaken(c);
    }
}

GameObject* Engine::InstantiateJson(const Json& desc, Transform* parent) {
    return Build(desc, desc.value("name", "GameObject"), parent);
}

// The name is a fallback that survives the template's name; a "name" in desc itself still wins. On
// return, the Awake hooks of active objects have run.
GameObject* Engine::Build(const Json& desc, std::string name, Transform* parent) {
    GameObject* go = CreateObject(std::move(name), parent);
    go->constructing_ = true;
    std::vector<GameObject*> built{go};
    BuildInto(go, desc, built);
    Activate(built);
    return go;
}

GameObject* Engine::Instantiate(const std::string& templatePath, Transform* parent) {
    const Json* desc = assets_->Template(templatePath);
    if (!desc) {
        Log::Error("missing template '{}'", templatePath);
        return nullptr;
    }
    // Named as the template says, else after its file; the template itself is not copied.
    if (auto n = desc->find("name"); n != desc->end()) return Build(*desc, n->get<std::string>(), parent);
    // "ui/panels/Shop" gives "Shop"; a path without a slash is used whole.
    const size_t slash = templatePath.rfind('/');
    return Build(*desc, slash == std::string::npos ? templatePath : templatePath.substr(slash + 1), parent);
}

// Writes the keys BuildInto reads, with templates already expanded into plain components and
// children. Objects and components being destroyed are left out, as are components without a
// registered type name.
Json Engine::Describe(const GameObject* go) const {
    Json d;
    d["name"] = go->name;
    d["active"] = go->activeSelf_;
    d["layer"] = go->layer;
    d["pos"] = go->transform_.localPosition();
    d["rot"] = go->transform_.localRotation();
    d["scale"] = go->transform_.localScale();
    Json comps = Json::array();
    for (auto& c : go->components_) {
        if (c->IsDestroying() || c->typeName_.empty()) continue;
        Json cd = ComponentRegistry::Get().DumpFields(*c);
        cd["type"] = c->typeName_;
        comps.push_back(std::move(cd));
    }
    if (!comps.empty()) d["components"] = std::move(comps);
    Json kids = Json::array();
    for (const Transform* t : go->transform_.children())
        if (!t->gameObject()->IsDestroying()) kids.push_back(Describe(t->gameObject()));
    if (!kids.empty()) d["children"] = std::move(kids);
    return d;
}

// The copy is built from the description alone, so state that is not a registered field does not
// carry over.
GameObject* Engine::Clone(GameObject* original, Transform* parent) {
    return original ? InstantiateJson(Describe(original), parent) : nullptr;
}

// --- scenes and application events ---------------------------------------------------------

void Engine::LoadScene(const std::string& name) {
    // Just a request: a later call before the swap replaces it.
    pendingScene_ = name;
}

bool Engine::LoadSceneImmediate(const std::string& name) {
    // Checked first, so an unknown name returns false and leaves the running scene and any pending
    // request untouched.
    if (!assets_->Scene(name) && !codeScenes_.count(name)) return false;
    pendingScene_ = name;
    SwapScene();
    return true;
}

bool Engine::HasScene(const std::string& name) {
    return assets_->Scene(name) || codeScenes_.count(name);
}

void Engine::RegisterScene(const std::string& name, std::function<void(Engine&)> build) {
    codeScenes_[name] = std::move(build);
}

void Engine::SwapScene() {
    std::string name;
    // The request is emptied before anything is built, so a LoadScene from a hook of the new scene
    // is kept for a later swap.
    name.swap(pendingScene_);
    const Json* file = assets_->Scene(name);
    auto code = codeScenes_.find(name);
    // A scene file wins over a scene registered in code under the same name. When neither exists,
    // the return below comes before the teardown, so the current scene stays.
    if (!file && code == codeScenes_.end()) {
        Log::Error("scene '{}' not found", name);
        // Keeps the first failure; later ones are just logged.
        if (sceneError_.empty())
            sceneError_ = "cannot load scene '" + name + "': no readable " + assets_->root() + "/scenes/" +
                          name + ".json";
        return;
    }
    std::vector<GameObject*> old;
    for (GameObject* r : roots_)
        if (!r->persistent_) old.push_back(r);
    // The old scene is gone, last root first, before the new one is built. `old` is a separate
    // list because DestroyNow edits roots_.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        (*it)->MarkDestroying();
        DestroyNow(*it);
    }
    sceneName_ = name;
    if (file) {
        for (const Json& od : file->value("objects", Json::array())) InstantiateJson(od, nullptr);
    } else {
        code->second(*this);
    }
    // Called once all objects are built and the active ones have had their Awake.
    if (onSceneLoaded) onSceneLoaded(name);
}

void Engine::SetFocus(bool focused) {
    // Weak references are gathered first, because a hook may destroy other components or register
    // new ones, which would disturb a walk over components_.
    std::vector<WeakRef<Component>> comps;
    for (const Registered& r : components_)
        if (r.c && r.c->isActiveAndEnabled()) comps.emplace_back(r.c);
    for (auto& w : comps)
        if (Component* c = w.Get())
            Guard("OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
}

void Engine::SetScreenSize(Vec2 size) {
    const Vec2 previous = ReferenceScreen::Size();
    ReferenceScreen::Set(size);
    // Compares what ReferenceScreen now holds, not the size asked for, so a call that changes
    // nothing there sends no hooks.
    if (ReferenceScreen::Size() == previous) return;
    std::vector<WeakRef<Component>> comps;
    for (const Registered& r : components_)
        if (r.c) comps.emplace_back(r.c);
    for (auto& w : comps)
        if (Component* c = w.Get()) Guard("OnScreenResize", [c, previous] { c->OnScreenResize(previous); });
}

void Engine::Quit() {
    std::vector<WeakRef<Component>> comps;
    for (const Registered& r : components_)
        if (r.c && r.c->isActiveAndEnabled()) comps.emplace_back(r.c);
    for (auto& w : comps)
        if (Component* c = w.Get()) Guard("OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    // Raised after the hooks, which therefore run with quit_ not yet set by this call.
    quit_ = true;
}

}  // namespace eng
