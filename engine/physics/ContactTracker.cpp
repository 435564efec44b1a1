#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// Whether a trigger contact between these two may exist at all.
bool TriggerPairAllowed(const PhysicsWorld& w, const ColliderProxy* m, const ColliderProxy* o) {
    if (o == m || !o->inWorld || !o->collider->IsAlive()) return false;
    if (!m->trigger && !o->trigger) return false;
    if (!m->body && !o->body) return false;           // one side must move with a body
    if (m->body && m->body == o->body) return false;  // parts of one body
    return w.LayersInteract(m->layer, o->layer);
}

enum class Contact { TriggerEnter, TriggerExit, CollisionEnter };

// Calls the hook on the enabled components of `self`'s object and of its body's object.
void Call(Collider* self, GameObject* body, Collider* other, Contact kind) {
    std::vector<GameObject*> targets{self->gameObject()};
    if (body && body != self->gameObject()) targets.push_back(body);
    std::vector<WeakRef<Component>> comps;
    for (GameObject* go : targets)
        for (auto& c : go->components()) comps.emplace_back(c.get());
    WeakRef<Collider> otherRef(other);
    for (auto& w : comps) {
        Component* c = w.Get();
        Collider* o = otherRef.Get();
        if (!c || !o || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case Contact::TriggerEnter:
                Engine::Guard("OnTriggerEnter", [c, o] { c->OnTriggerEnter(o); });
                break;
            case Contact::TriggerExit:
                Engine::Guard("OnTriggerExit", [c, o] { c->OnTriggerExit(o); });
                break;
            case Contact::CollisionEnter:
                Engine::Guard("OnCollisionEnter", [c, o] { c->OnCollisionEnter(o); });
                break;
        }
    }
}

GameObject* BodyObject(const ColliderProxy* p) {
    return p->body ? p->body->rb->gameObject() : nullptr;
}

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const ColliderProxy* x, const ColliderProxy* y) {
    uint64_t a = x->collider->creationIndex(), b = y->collider->creationIndex();
    return a < b ? Key{a, b} : Key{b, a};
}

ContactTracker::Pair ContactTracker::Make(const ColliderProxy* x, const ColliderProxy* y) {
    if (y->collider->creationIndex() < x->collider->creationIndex()) std::swap(x, y);
    return Pair{x->collider, y->collider, BodyObject(x), BodyObject(y)};
}

void ContactTracker::GatherCollisions(btCollisionDispatcher& dispatcher) {
    auto colliderOf = [](const btCollisionObject* o, int index) -> ColliderProxy* {
        if (ColliderProxy* p = ProxyOf(o)) return p;
        if (BodyProxy* b = BodyOf(o)) {
            if (index >= 0 && index < static_cast<int>(b->children.size()))
                return b->children[static_cast<size_t>(index)];
            if (b->children.size() == 1) return b->children.front();
        }
        return nullptr;
    };
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > 1e-3f) continue;  // kept by Bullet, but not touching yet
            ColliderProxy* a = colliderOf(m->getBody0(), pt.m_index0);
            ColliderProxy* b = colliderOf(m->getBody1(), pt.m_index1);
            if (a && b && a != b) touchingNow_.push_back({KeyOf(a, b), a, b});
            break;
        }
    }
}

void ContactTracker::Deliver(const PhysicsWorld& physics,
                             const std::vector<std::unique_ptr<ColliderProxy>>& colliders, bool all) {
    // Pairs of colliders that did not change since the last pass stand as they were; the others
    // are looked at again and stand only if found again below.
    std::vector<Key> retest;
    for (auto& [key, pr] : triggers_) {
        Collider* a = pr.a.Get();
        Collider* b = pr.b.Get();
        const ColliderProxy* pa = a ? a->proxy_ : nullptr;
        const ColliderProxy* pb = b ? b->proxy_ : nullptr;
        bool stands = !all && pa && pb && pa->inWorld && pb->inWorld && !pa->changed && !pb->changed;
        if (!stands) retest.push_back(key);  // in key order
    }
    // Changed colliders look around again: triggers through the broadphase, other colliders only
    // against the (few) triggers.
    std::vector<std::pair<ColliderProxy*, std::pair<btVector3, btVector3>>> triggers;
    for (auto& up : colliders) {
        ColliderProxy* t = up.get();
        if (!t->trigger || !t->inWorld || !t->collider->IsAlive()) continue;
        btVector3 mn, mx;
        t->shape->getAabb(t->object->getWorldTransform(), mn, mx);
        triggers.push_back({t, {mn, mx}});
    }
    found_.clear();
    auto consider = [&](ColliderProxy* m, ColliderProxy* o) {
        if (TriggerPairAllowed(physics, m, o) &&
            ShapesOverlap(m->shape.get(), m->object->getWorldTransform(), o->shape.get(),
                          o->object->getWorldTransform()))
            found_.push_back({KeyOf(m, o), m, o});
    };
    for (auto& up : colliders) {
        ColliderProxy* m = up.get();
        if (!(all || m->changed) || !m->inWorld || !m->collider->IsAlive()) continue;
        btVector3 mn, mx;
        m->shape->getAabb(m->object->getWorldTransform(), mn, mx);
        if (m->trigger) {
            physics.ForEachCandidate(mn, mx, [&](ColliderProxy* o) { consider(m, o); });
            continue;
        }
        for (auto& [t, box] : triggers)
            if (TestAabbAgainstAabb2(mn, mx, box.first, box.second)) consider(m, t);
    }
    for (auto& up : colliders) up->changed = false;
    // Both sides changed: the pair is found twice (the first one found counts, as they are equal).
    std::stable_sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end(), [](auto& x, auto& y) { return x.key == y.key; }),
                 found_.end());

    std::vector<std::pair<Pair, Contact>> events;
    for (const Key& key : retest) {
        if (std::binary_search(found_.begin(), found_.end(), Touch{key, nullptr, nullptr})) continue;
        auto it = triggers_.find(key);
        events.push_back({std::move(it->second), Contact::TriggerExit});
        triggers_.erase(it);
    }
    for (const Touch& f : found_) {
        auto it = triggers_.lower_bound(f.key);
        if (it != triggers_.end() && it->first == f.key) {
            // Still touching: it keeps going, with the bodies its colliders now move with.
            Pair& pr = it->second;
            const ColliderProxy* x = f.a;
            const ColliderProxy* y = f.b;
            if (y->collider->creationIndex() < x->collider->creationIndex()) std::swap(x, y);
            if (pr.aBody.Get() != BodyObject(x)) pr.aBody.Reset(BodyObject(x));
            if (pr.bBody.Get() != BodyObject(y)) pr.bBody.Reset(BodyObject(y));
            continue;
        }
        Pair pr = Make(f.a, f.b);
        events.push_back({pr, Contact::TriggerEnter});
        triggers_.emplace_hint(it, f.key, std::move(pr));
    }

    // The same pair touches in many sub-steps: sorted, the first of each key counts.
    std::stable_sort(touchingNow_.begin(), touchingNow_.end());
    std::vector<Key> touching;
    touching.reserve(touchingNow_.size());
    for (const Touch& t : touchingNow_) {
        if (!touching.empty() && touching.back() == t.key) continue;
        touching.push_back(t.key);
        if (!std::binary_search(touching_.begin(), touching_.end(), t.key))
            events.push_back({Make(t.a, t.b), Contact::CollisionEnter});
    }
    touching_ = std::move(touching);
    touchingNow_.clear();

    for (auto& [pr, kind] : events) {
        if (Collider* a = pr.a.Get()) {
            if (Collider* b = pr.b.Get()) Call(a, pr.aBody.Get(), b, kind);
        }
        if (Collider* b = pr.b.Get()) {
            if (Collider* a = pr.a.Get()) Call(b, pr.bBody.Get(), a, kind);
        }
    }
}

}  // namespace eng
