#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <limits>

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

bool SamePose(const btTransform& a, const btTransform& b) {
    for (int i = 0; i < 3; ++i)
        if (a.getBasis()[i].x() != b.getBasis()[i].x() || a.getBasis()[i].y() != b.getBasis()[i].y() ||
            a.getBasis()[i].z() != b.getBasis()[i].z())
            return false;
    return a.getOrigin().x() == b.getOrigin().x() && a.getOrigin().y() == b.getOrigin().y() &&
           a.getOrigin().z() == b.getOrigin().z();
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

void ContactTracker::Forget(const ColliderProxy* p) {
    movingStale_ = true;
    for (Trigger& t : triggers_) {
        if (t.pa == p) t.pa = nullptr;
        if (t.pb == p) t.pb = nullptr;
    }
}

namespace {
// TestAabbAgainstAabb2 of [mn, mx] against boxes kept by axis (lo[axis][k], hi[axis][k]): calls
// hit(k) for each box it meets, in order.
template <class Hit>
void ForEachOverlap(const std::vector<float> (&lo)[3], const std::vector<float> (&hi)[3], const btVector3& mn,
                    const btVector3& mx, Hit&& hit) {
    const size_t n = lo[0].size();
    const float *lx = lo[0].data(), *hx = hi[0].data(), *ly = lo[1].data(), *hy = hi[1].data(),
                *lz = lo[2].data(), *hz = hi[2].data();
    for (size_t k = 0; k < n; ++k) {
        if (mn.x() > hx[k] || mx.x() < lx[k]) continue;
        if (mn.z() > hz[k] || mx.z() < lz[k] || mn.y() > hy[k] || mx.y() < ly[k]) continue;
        hit(k);
    }
}
}  // namespace

void ContactTracker::Deliver(const PhysicsWorld& physics,
                             const std::vector<std::unique_ptr<ColliderProxy>>& colliders, bool all) {
    // What changed since the last pass (every flag is cleared below), and where the triggers are.
    // A trigger that did not change nor move keeps the box of the last pass (triggers come in the
    // same order every pass, give or take the ones that come and go).
    changed_.clear();
    boxes_.swap(lastBoxes_);
    boxes_.clear();
    size_t last = 0;
    for (auto& up : colliders) {
        ColliderProxy* p = up.get();
        if (p->changed) {
            changed_.push_back(p);
            if (p->body && !p->listed) movingStale_ = true;  // it came to move with a body
        }
        if (!p->trigger || !p->inWorld || !p->collider->IsAlive()) continue;
        const btTransform& pose = p->object->getWorldTransform();
        const uint64_t id = p->collider->creationIndex();
        const TriggerBox* before = nullptr;
        if (last + 1 < lastBoxes_.size() && lastBoxes_[last].id != id && lastBoxes_[last + 1].id == id)
            ++last;  // the one before it went
        if (last < lastBoxes_.size() && lastBoxes_[last].id == id) before = &lastBoxes_[last++];
        if (before && !p->changed && SamePose(before->pose, pose)) {
            boxes_.push_back(*before);
            boxes_.back().p = p;
            continue;
        }
        TriggerBox& box = boxes_.emplace_back();
        box.p = p;
        box.id = id;
        box.pose = pose;
        p->shape->getAabb(pose, box.min, box.max);
    }
    for (int ax = 0; ax < 3; ++ax) {
        lo_[ax].resize(boxes_.size());
        hi_[ax].resize(boxes_.size());
        for (size_t k = 0; k < boxes_.size(); ++k) {
            lo_[ax][k] = boxes_[k].min[ax];
            hi_[ax][k] = boxes_[k].max[ax];
        }
    }
    // Pairs of colliders that did not change since the last pass stand as they were; the others
    // are looked at again and stand only if found again below.
    auto present = [](const ColliderProxy* p) { return p && p->inWorld && p->collider->IsAlive(); };
    retest_.clear();
    for (size_t i = 0; i < triggers_.size(); ++i) {
        const Trigger& t = triggers_[i];
        const bool stands = !all && present(t.pa) && present(t.pb) && !t.pa->changed && !t.pb->changed;
        if (!stands) retest_.push_back(i);  // in key order
    }
    // Changed colliders look around again: triggers through the broadphase, other colliders only
    // against the (few) triggers.
    found_.clear();
    auto consider = [&](ColliderProxy* m, ColliderProxy* o) {
        if (TriggerPairAllowed(physics, m, o) &&
            ShapesOverlap(m->shape.get(), m->object->getWorldTransform(), o->shape.get(),
                          o->object->getWorldTransform()))
            found_.push_back({KeyOf(m, o), m, o});
    };
    struct Around : btBroadphaseAabbCallback {
        ColliderProxy* m;
        decltype(consider)* fn;
        bool process(const btBroadphaseProxy* bp) override {
            if (ColliderProxy* o = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject)))
                (*fn)(m, o);
            return true;
        }
    };
    // A trigger that moves with no body meets only colliders that move with one: far fewer than the
    // broadphase holds. Their broadphase bounds are set whenever they move; they are tried here.
    bool boundsTaken = false;
    auto takeMovingBounds = [&] {
        boundsTaken = true;
        if (movingStale_ || movingOf_ != colliders.size()) {
            moving_.clear();
            for (auto& up : colliders) {
                ColliderProxy* p = up.get();
                p->listed = p->body != nullptr;
                if (p->listed) moving_.push_back(p);
            }
            movingOf_ = colliders.size();
            movingStale_ = false;
        }
        for (int ax = 0; ax < 3; ++ax) {
            movingLo_[ax].resize(moving_.size());
            movingHi_[ax].resize(moving_.size());
        }
        constexpr float kNone = std::numeric_limits<float>::infinity();
        for (size_t k = 0; k < moving_.size(); ++k) {
            const ColliderProxy* p = moving_[k];
            // out of the world: an empty box, it meets nothing
            const btBroadphaseProxy* bp = p->inWorld ? p->object->getBroadphaseHandle() : nullptr;
            for (int ax = 0; ax < 3; ++ax) {
                movingLo_[ax][k] = bp ? bp->m_aabbMin[ax] : kNone;
                movingHi_[ax][k] = bp ? bp->m_aabbMax[ax] : -kNone;
            }
        }
    };
    auto look = [&](ColliderProxy* m) {
        if (!m->inWorld || !m->collider->IsAlive()) return;
        btVector3 mn, mx;
        m->shape->getAabb(m->object->getWorldTransform(), mn, mx);
        if (m->trigger && !m->body) {
            if (!boundsTaken) takeMovingBounds();
            ForEachOverlap(movingLo_, movingHi_, mn, mx, [&](size_t k) { consider(m, moving_[k]); });
            return;
        }
        if (m->trigger) {
            Around around;
            around.m = m;
            around.fn = &consider;
            physics.broadphase_->aabbTest(mn, mx, around);
            return;
        }
        ForEachOverlap(lo_, hi_, mn, mx, [&](size_t k) { consider(m, boxes_[k].p); });
    };
    if (all) {
        for (auto& up : colliders) look(up.get());
    } else {
        for (ColliderProxy* p : changed_) look(p);
    }
    for (ColliderProxy* p : changed_) p->changed = false;
    // Both sides changed: the pair is found twice, with the same two proxies.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end(), [](auto& x, auto& y) { return x.key == y.key; }),
                 found_.end());

    std::vector<std::pair<Pair, Contact>> events;
    constexpr Key kEnded{0, 0};  // creation indices start at 1
    bool ended = false;
    for (size_t i : retest_) {
        Trigger& t = triggers_[i];
        if (std::binary_search(found_.begin(), found_.end(), Touch{t.key, nullptr, nullptr})) continue;
        events.push_back({std::move(t.pair), Contact::TriggerExit});
        t.key = kEnded;
        ended = true;
    }
    if (ended) std::erase_if(triggers_, [&](const Trigger& t) { return t.key == kEnded; });
    entered_.clear();
    for (const Touch& f : found_) {
        const ColliderProxy* x = f.a;
        const ColliderProxy* y = f.b;
        if (y->collider->creationIndex() < x->collider->creationIndex()) std::swap(x, y);
        auto it = std::lower_bound(triggers_.begin(), triggers_.end(), f.key,
                                   [](const Trigger& t, const Key& k) { return t.key < k; });
        if (it != triggers_.end() && it->key == f.key) {
            // Still touching: it keeps going, with the bodies its colliders now move with.
            Pair& pr = it->pair;
            if (pr.aBody.Get() != BodyObject(x)) pr.aBody.Reset(BodyObject(x));
            if (pr.bBody.Get() != BodyObject(y)) pr.bBody.Reset(BodyObject(y));
            it->pa = x;
            it->pb = y;
            continue;
        }
        Pair pr = Make(f.a, f.b);
        events.push_back({pr, Contact::TriggerEnter});
        entered_.push_back({f.key, x, y, std::move(pr)});
    }
    if (!entered_.empty()) {
        const auto mid = static_cast<std::ptrdiff_t>(triggers_.size());
        for (Trigger& t : entered_) triggers_.push_back(std::move(t));
        std::inplace_merge(triggers_.begin(), triggers_.begin() + mid, triggers_.end(),
                           [](const Trigger& a, const Trigger& b) { return a.key < b.key; });
    }

    // The same pair touches in many sub-steps (always with the same two proxies): one counts.
    std::sort(touchingNow_.begin(), touchingNow_.end());
    touchingNext_.clear();
    for (const Touch& t : touchingNow_) {
        if (!touchingNext_.empty() && touchingNext_.back() == t.key) continue;
        touchingNext_.push_back(t.key);
        if (!std::binary_search(touching_.begin(), touching_.end(), t.key))
            events.push_back({Make(t.a, t.b), Contact::CollisionEnter});
    }
    touching_.swap(touchingNext_);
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
