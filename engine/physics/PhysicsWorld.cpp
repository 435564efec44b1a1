#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TransformMarks.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DragJoint.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// Which queried colliders a query accepts.
struct QueryFilter {
    int mask = kAllLayers;
    bool triggers = true;
    bool Accept(const btBroadphaseProxy* bp) const {
        return Accept(ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject)));
    }
    bool Accept(const ColliderProxy* p) const {
        if (!p || !p->inWorld || !p->collider->IsAlive()) return false;
        if (!triggers && p->trigger) return false;
        return MaskHasLayer(mask, p->collider->layer());
    }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    struct Raw {
        ColliderProxy* p;
        float fraction;
        btVector3 normal;
    };
    std::vector<Raw> hits;
    bool needsCollision(btBroadphaseProxy* bp) const override { return filter.Accept(bp); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (ColliderProxy* p = ProxyOf(r.m_collisionObject)) hits.push_back({p, r.m_hitFraction, n});
        return m_closestHitFraction;  // stays 1: every hit is reported
    }
};

}  // namespace

bool Asleep(const btCollisionObject* o) {
    const BodyProxy* b = BodyOf(o);
    return b && b->asleep;
}
// Contact points closer than this touch (Bullet keeps points up to its breaking threshold).
constexpr float kTouching = 0.01f;
// How far what a firm sleeper lies on may move or turn (cosine of half the angle) before it follows.
constexpr float kShift = 0.005f;
constexpr float kTurnCos = 0.99996f;  // about 1 degree
// A body faster than this many times its sleeping threshold wakes the firm sleepers it comes near.
constexpr float kHitSpeed = 3.f;
// Steps a stirred firm sleeper holds still (within kShift and kTurnCos) before it sleeps again.
constexpr int kStillSteps = 5;

// Whether a pose moved from another by more than kShift or turned by more than kTurnCos.
static bool MovedFrom(const btTransform& now, const btTransform& then) {
    if ((now.getOrigin() - then.getOrigin()).length2() > kShift * kShift) return true;
    return std::fabs(now.getRotation().dot(then.getRotation())) < kTurnCos;
}

static bool FirmlyAsleep(const btCollisionObject* o) {
    const BodyProxy* b = BodyOf(o);
    return b && b->firmlyAsleep();
}
static bool PlainlyAsleep(const btCollisionObject* o) {
    const BodyProxy* b = BodyOf(o);
    return b && b->asleep && !b->settings.firmSleep;
}
// Whether `o` is a sleeper carried since the last step and `other` neither holds it up nor lies on
// it (a sleeper on it is checked on it as it is carried).
static bool CarriedInto(const btCollisionObject* o, const btCollisionObject* other) {
    const BodyProxy* b = BodyOf(o);
    if (!b || !b->carried) return false;
    for (const Support& s : b->supports)
        if (s.object == other) return false;
    if (const BodyProxy* on = BodyOf(other); on && on->asleep)
        for (const Support& s : on->supports)
            if (s.object == o) return false;
    return true;
}

// Whether two objects are boxes whose world bounds, margins included, lie apart by more than a hair.
static bool BoxesApart(const btCollisionObject* a, const btCollisionObject* b) {
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    if (sa->getShapeType() != BOX_SHAPE_PROXYTYPE || sb->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    auto halfOf = [](const btCollisionShape* s) {
        const auto* box = static_cast<const btBoxShape*>(s);
        const btScalar m = box->getMarginNV();
        const btVector3& h = box->getImplicitShapeDimensions();
        return std::array<btScalar, 3>{h.x() + m, h.y() + m, h.z() + m};
    };
    const std::array<btScalar, 3> ha = halfOf(sa), hb = halfOf(sb);
    const btMatrix3x3& ra = a->getWorldTransform().getBasis();
    const btMatrix3x3& rb = b->getWorldTransform().getBasis();
    const btVector3& ca = a->getWorldTransform().getOrigin();
    const btVector3& cb = b->getWorldTransform().getOrigin();
    constexpr btScalar kGap = 1e-3f;
    for (int i = 0; i < 3; ++i) {
        btScalar reach = kGap;
        for (int j = 0; j < 3; ++j) reach += std::fabs(ra[i][j]) * ha[j] + std::fabs(rb[i][j]) * hb[j];
        if (std::fabs(ca[i] - cb[i]) > reach) return true;
    }
    return false;
}

// Two objects that hold still are not looked at, but a sleeper carried into something must learn
// of it (UpdateSleep wakes it).
struct PhysicsDispatcher : btCollisionDispatcher {
    explicit PhysicsDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&NearCallback);
    }
    int carried = 0;            // sleepers carried since the last step
    btManifoldArray manifolds;  // scratch of the near callback
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (btCollisionDispatcher::needsCollision(a, b)) return true;
        return carried > 0 && (CarriedInto(a, b) || CarriedInto(b, a)) && a->checkCollideWith(b) &&
               b->checkCollideWith(a);
    }
    // The broadphase pairs padded bounds, so most pairs around a heap of boxes are boxes some way
    // apart. Such a pair with no contact kept would come out of Bullet's box-box test as it went in
    // (the test finds only boxes that overlap, margins included): it is not tested. A pair not yet
    // given its algorithm goes to Bullet as before, so contacts are made in the same order.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (pair.m_algorithm && BoxesApart(a, b)) {
            btManifoldArray& kept = static_cast<PhysicsDispatcher&>(d).manifolds;
            kept.resize(0);
            pair.m_algorithm->getAllContactManifolds(kept);
            bool empty = true;
            for (int i = 0; i < kept.size(); ++i) empty = empty && kept[i]->getNumContacts() == 0;
            if (empty) return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }
};

// Bullet hands the solver every pair of an island, also the many that keep no contact (bodies near
// each other but apart): those have nothing to solve.
struct PhysicsSolver : btSequentialImpulseConstraintSolver {
    void convertContacts(btPersistentManifold** manifolds, int count,
                         const btContactSolverInfo& info) override {
        for (int i = 0; i < count; ++i)
            if (manifolds[i]->getNumContacts() > 0) convertContact(manifolds[i], info);
    }
};

// Pairs for the dynamics: layer matrix, and at least one side able to move.
struct PhysicsPairFilter : btOverlapFilterCallback {
    const PhysicsWorld* world;
    explicit PhysicsPairFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) {
            // a sleeper holds still without mass, but what moves into it must still meet it
            if (!Asleep(o0) && !Asleep(o1)) return false;
            // a firm sleeper meets nothing that holds still but a plain sleeper (which wakes by its
            // contacts)
            if (FirmlyAsleep(o0) && !o1->isKinematicObject() && !PlainlyAsleep(o1)) return false;
            if (FirmlyAsleep(o1) && !o0->isKinematicObject() && !PlainlyAsleep(o0)) return false;
        }
        return world->LayersInteract(LayerOf(o0), LayerOf(o1));
    }
};

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// --- world ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& e) : engine_(e) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<PhysicsDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<PhysicsSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    filter_ = std::make_unique<PhysicsPairFilter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(Bt(gravity));
    contacts_ = std::make_unique<ContactTracker>();
    marks_ = std::make_unique<TransformMarks>();
    engine_.AddSubsystem(Phase::Physics, this);
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSubsystem(this);
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        marks_->Unfollow(b->rb->transform(), &b->follow);
        b->rb->proxy_ = nullptr;
        b->rb->world_ = nullptr;
    }
    for (auto& p : colliders_) {
        if (p->inWorld) world_->removeCollisionObject(p->object.get());
        marks_->Unfollow(p->collider->transform(), &p->follow);
        p->collider->proxy_ = nullptr;
        p->collider->world_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
    world_.reset();
}

PhysicsWorld& PhysicsWorld::Of(Engine& e) {
    if (auto* w = e.Get<PhysicsWorld>()) return *w;
    return *e.Emplace<PhysicsWorld>(e);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    matrixChanged_ = true;
    if (ignore) {
        ignoreMatrix_[a] |= 1u << b;
        ignoreMatrix_[b] |= 1u << a;
    } else {
        ignoreMatrix_[a] &= ~(1u << b);
        ignoreMatrix_[b] &= ~(1u << a);
    }
}

size_t PhysicsWorld::contactPairCount() const {
    return static_cast<size_t>(world_->getPairCache()->getNumOverlappingPairs());
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return (ignoreMatrix_[a & 31] >> (b & 31)) & 1u;
}

// --- registration ---------------------------------------------------------------------------

void PhysicsWorld::Add(Collider* c) {
    auto p = std::make_unique<ColliderProxy>();
    p->collider = c;
    p->object = std::make_unique<btCollisionObject>();
    p->object->setUserIndex(kTagCollider);
    p->object->setUserPointer(p.get());
    c->proxy_ = p.get();
    c->world_ = this;
    marks_->Follow(c->transform(), &p->follow);
    colliders_.push_back(std::move(p));  // built at the next sync
}

void PhysicsWorld::Remove(Collider* c) {
    ColliderProxy* p = c->proxy_;
    if (!p) return;
    if (p->inWorld && p->solidStatic()) WakeTouching(p->object.get());
    RemoveObject(*p);
    if (BodyProxy* b = p->body) {
        bool rebuild = p->inCompound();
        b->children.erase(std::remove(b->children.begin(), b->children.end(), p), b->children.end());
        p->body = nullptr;
        if (rebuild) {
            TransformLook look;
            RebuildBody(*b, look);  // the compound still points at this collider's shape
        }
    }
    contacts_->Forget(p);
    marks_->Unfollow(c->transform(), &p->follow);
    c->proxy_ = nullptr;
    c->world_ = nullptr;
    colliders_.erase(
        std::find_if(colliders_.begin(), colliders_.end(), [p](auto& u) { return u.get() == p; }));
}

void PhysicsWorld::Add(Rigidbody* rb) {
    auto b = std::make_unique<BodyProxy>();
    b->rb = rb;
    b->motion = std::make_unique<BodyMotion>();
    b->empty = std::make_unique<btEmptyShape>();
    rb->proxy_ = b.get();
    rb->world_ = this;
    marks_->Follow(rb->transform(), &b->follow);
    marks_->Queue(rb->transform());  // the colliders below may move with it now
    bodies_.push_back(std::move(b));
    ++bodiesVersion_;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    BodyProxy* b = rb->proxy_;
    if (!b) return;
    if (b->inWorld) {
        WakeTouching(b->body.get());
        world_->removeRigidBody(b->body.get());
    }
    b->inWorld = false;
    for (auto& p : colliders_)
        if (p->body == b) {
            p->body = nullptr;  // re-resolved (and re-grouped) at the next sync
            p->bodyGone = true;
            p->follow.marked = true;
        }
    marks_->Unfollow(rb->transform(), &b->follow);
    rb->proxy_ = nullptr;
    rb->world_ = nullptr;
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [b](auto& u) { return u.get() == b; }));
    ++bodiesVersion_;
}

void PhysicsWorld::Add(DragJoint* j) {
    joints_.push_back(j);
}
void PhysicsWorld::Remove(DragJoint* j) {
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// --- sync -----------------------------------------------------------------------------------

BodyProxy* PhysicsWorld::FindBodyFor(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
}

void PhysicsWorld::AddObject(ColliderProxy& p) {
    if (p.inWorld || !p.shape) return;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (!p.solidStatic()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(flags);
    p.object->forceActivationState(ISLAND_SLEEPING);
    int group = kGroupQuery | (p.solidStatic() ? kGroupStatic : 0);
    int mask = p.solidStatic() ? kGroupBody : 0;
    world_->addCollisionObject(p.object.get(), group, mask);
    p.inWorld = true;
}

void PhysicsWorld::RemoveObject(ColliderProxy& p) {
    if (!p.inWorld) return;
    world_->removeCollisionObject(p.object.get());
    p.inWorld = false;
}

void PhysicsWorld::Attach(ColliderProxy& p, BodyProxy* body) {
    if (p.body == body) return;
    if (p.body) {
        p.body->children.erase(std::remove(p.body->children.begin(), p.body->children.end(), &p),
                               p.body->children.end());
        p.body->dirty = true;
    }
    p.body = body;
    if (body) body->dirty = true;
}

namespace {
bool SameSpace(const ShapeDesc& d, const btTransform& a, const btTransform& b) {
    constexpr float kNear = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kNear * kNear) return false;
    switch (d.kind) {
        case ShapeDesc::Kind::Sphere:
            return true;
        case ShapeDesc::Kind::Capsule:
        case ShapeDesc::Kind::Cylinder: {
            const int axis = std::clamp(d.axis, 0, 2);
            return a.getBasis().getColumn(axis).dot(b.getBasis().getColumn(axis)) > 1.f - 1e-6f;
        }
        case ShapeDesc::Kind::Box:
            break;
    }
    return false;
}
}  // namespace

void PhysicsWorld::SyncCollider(ColliderProxy& p, TransformLook& look) {
    Collider* c = p.collider;
    const Transform* t = c->transform();
    const ChainChange change = CompareChain(look, t, p.chain);
    bool moved = change != ChainChange::None;
    if (moved) p.scale = look.lossyScale(t);
    // The body it moves with changes only with the ancestors, a body that comes, goes or is dying.
    const bool refind = change == ChainChange::Reparented || p.bodiesVersion != bodiesVersion_ ||
                        (p.body && p.body->rb->IsDestroying());
    BodyProxy* body = refind ? FindBodyFor(c) : p.body;
    p.bodiesVersion = bodiesVersion_;
    ShapeDesc desc = c->Shape(p.scale);
    bool reshape = !p.shape || !(desc == p.desc);
    bool regroup = c->isTrigger != p.trigger || body != p.body || p.bodyGone;
    p.bodyGone = false;
    if (int layer = c->layer(); layer != p.layer) {
        p.layer = layer;
        p.changed = true;
    }
    if (c->center != p.center) {
        p.center = c->center;
        moved = true;
    }
    if (reshape || regroup) {
        // a static that changes shape or starts to move with a body no longer holds up what lay on it
        if (p.inWorld && p.solidStatic()) WakeHeldBy(p.object.get());
        RemoveObject(p);
    }
    if (reshape) {
        p.shape = MakeShape(desc);
        p.desc = desc;
        p.object->setCollisionShape(p.shape.get());
        if (p.body) p.body->dirty = true;
        moved = true;
    }
    if (c->isTrigger != p.trigger) {
        p.trigger = c->isTrigger;
        if (body) body->dirty = true;
    }
    Attach(p, body);
    if (regroup || reshape) p.changed = true;
    if (moved || regroup) {
        if (p.inWorld && p.solidStatic()) WakeTouching(p.object.get());
        const btTransform before = p.pose;
        p.pose = PoseOf(look, t, look.TransformPoint(t, p.center), p.basis);
        // A disc or ball spun about its own axis fills the same space: its trigger pairs stand.
        if (!SameSpace(p.desc, before, p.pose)) p.changed = true;
        p.object->setWorldTransform(p.pose);
        if (p.inWorld) world_->updateSingleAabb(p.object.get());
        // A collider at the origin of its body's own object stays where it was on the body (its
        // pose there is the identity, give or take rounding).
        const bool atBodyOrigin =
            p.body && !regroup && t == p.body->rb->transform() && p.center == Vec3(0.f) && p.atOrigin;
        if (p.body && !atBodyOrigin) {
            btTransform local = PoseOf(look, p.body->rb->transform(), p.body->basis).inverse() * p.pose;
            if (regroup || !Close(local, p.localToBody)) {
                p.localToBody = local;
                p.atOrigin = Close(local, btTransform::getIdentity());
                if (p.inCompound()) p.body->dirty = true;
            }
        }
    }
    AddObject(p);
}

BodySettings PhysicsWorld::SettingsOf(const Rigidbody& rb) const {
    return {rb.kinematic_,
            std::max(rb.mass, 1e-6f),
            rb.constraints,
            rb.useGravity,
            rb.drag,
            rb.angularDrag,
            gravity,
            rb.firmSleep,
            std::max(rb.sleepDelay, 0.f)};
}

void PhysicsWorld::SyncBody(BodyProxy& b, TransformLook& look) {
    Rigidbody* rb = b.rb;
    const BodySettings s = SettingsOf(*rb);
    const TransformStamp seen = b.chain;
    const ChainChange change = CompareChain(look, rb->transform(), b.chain);
    const bool moved = change != ChainChange::None;
    // Its ancestors moved and took it along, rigidly: the game did not move the body itself.
    const bool carried = change == ChainChange::Moved && seen.own == b.chain.own;
    if (!b.body) {
        b.dirty = true;
        return;
    }
    if (!(s == b.settings)) {
        Wake(b);
        if (s.kinematic != b.settings.kinematic || s.mass != b.settings.mass) b.dirty = true;
        b.settings = s;
        ApplyBodySettings(b);
    }
    if (!moved || b.dirty) return;
    btTransform pose = PoseOf(look, rb->transform(), b.basis);
    if (s.kinematic) {
        b.target = pose;
        return;
    }
    if (carried && b.asleep && !s.firmSleep && StillHeld(b, pose)) {
        // its pairs with what holds still are looked at in the next step
        if (!b.carried) ++dispatcher_->carried;
        b.carried = true;
    } else if (!carried || b.asleep) {
        Wake(b);
    }
    // (an awake body carried along keeps its time at rest: at rest on its carrier it may sleep)
    Place(b, pose);
}

void PhysicsWorld::Place(BodyProxy& b, const btTransform& pose) {
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.motion->pose = pose;
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

bool PhysicsWorld::StillHeld(const BodyProxy& b, const btTransform& to) const {
    const btTransform& from = b.body->getWorldTransform();
    if (std::fabs(to.getRotation().dot(from.getRotation())) < kTurnCos) return false;  // turned
    if (b.supports.empty()) return !b.settings.useGravity || gravity == Vec3(0.f);     // floats freely
    for (const Support& s : b.supports) {
        // Only what holds still carries a sleeper: a static collider where it was, or a sleeper
        // (carried along too, it may have moved: the points are checked on it where it is now).
        const BodyProxy* under = BodyOf(s.object);
        const btTransform& now = s.object->getWorldTransform();
        if (under ? !under->asleep : !(now == s.pose)) return false;
        const btTransform into = now.inverse();
        // On a box's face it may slide to the face's edge; on anything else it must stay put.
        int axis = -1;
        btVector3 half(0, 0, 0);
        if (s.object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            half = static_cast<const btBoxShape*>(s.object->getCollisionShape())->getHalfExtentsWithMargin();
            for (int i = 0; i < 3; ++i)
                if (std::fabs(s.normal[i]) > 0.999f) axis = i;
        }
        for (int k = 0; k < s.points; ++k) {
            const btVector3 at = into * (to * s.onBody[k]);
            const btVector3 off = at - s.onSupport[k];
            if (std::fabs(off.dot(s.normal)) > kShift) return false;  // lifted off or pressed in
            if (off.length2() <= kShift * kShift) continue;           // about where it was on it
            if (axis < 0) return false;
            for (int i = 0; i < 3; ++i)
                if (i != axis && std::fabs(at[i]) > half[i]) return false;  // over the edge
        }
    }
    return true;
}

void PhysicsWorld::ApplyBodySettings(BodyProxy& b) {
    const BodySettings& s = b.settings;
    btRigidBody* body = b.body.get();
    int c = s.constraints;
    body->setLinearFactor(
        btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body->setAngularFactor(
        btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    body->setDamping(1.f - std::exp(-std::max(s.drag, 0.f)), 1.f - std::exp(-std::max(s.angularDrag, 0.f)));
    body->setGravity(s.useGravity && !s.kinematic ? Bt(s.gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::RebuildBody(BodyProxy& b, TransformLook& look) {
    Rigidbody* rb = b.rb;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    bool wasDynamic = b.body && !b.settings.kinematic;
    if (b.body) {
        lin = b.body->getLinearVelocity();
        ang = b.body->getAngularVelocity();
        if (b.inWorld) {
            WakeTouching(b.body.get());
            world_->removeRigidBody(b.body.get());
        }
        b.inWorld = false;
    }
    b.body.reset();
    b.asleep = false;
    b.settings = SettingsOf(*rb);
    // Children in registration order, so the compound is the same for the same scene.
    b.children.clear();
    for (auto& p : colliders_)
        if (p->body == &b) b.children.push_back(p.get());
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    std::vector<ColliderProxy*> solid;
    for (ColliderProxy* p : b.children)
        if (p->inCompound() && p->shape) solid.push_back(p);
    for (ColliderProxy* p : solid) b.compound->addChildShape(p->localToBody, p->shape.get());
    b.children = solid;  // compound child index -> collider
    btCollisionShape* shape =
        solid.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.compound.get();
    // One collider at the body's origin needs no compound (and collides much faster without one).
    if (solid.size() == 1 && solid.front()->atOrigin) shape = solid.front()->shape.get();
    btTransform pose = PoseOf(look, rb->transform(), b.basis);
    b.motion->pose = pose;
    b.prev = b.target = pose;
    float mass = b.settings.kinematic ? 0.f : b.settings.mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !solid.empty()) shape->calculateLocalInertia(mass, inertia);
    // Only a kinematic body is driven through its motion state; Bullet would hand a dynamic one's
    // pose, blended, to a motion state after every step for nothing.
    btRigidBody::btRigidBodyConstructionInfo ci(mass, b.settings.kinematic ? b.motion.get() : nullptr, shape,
                                                inertia);
    ci.m_startWorldTransform = pose;
    b.body = std::make_unique<btRigidBody>(ci);
    b.body->setUserIndex(kTagBody);
    b.body->setUserPointer(&b);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = b.body->getCollisionFlags();
    if (b.settings.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (solid.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    if (b.settings.kinematic) b.body->setActivationState(DISABLE_DEACTIVATION);
    // A kinematic body with only triggers has nothing to simulate: its colliders answer queries alone.
    if (!(b.settings.kinematic && solid.empty())) {
        b.mask = solid.empty() ? 0 : (b.settings.kinematic ? kGroupBody : kGroupBody | kGroupStatic);
        world_->addRigidBody(b.body.get(), kGroupBody, b.mask);
        b.inWorld = true;
    }
    ApplyBodySettings(b);
    if (wasDynamic && !b.settings.kinematic) {
        b.body->setLinearVelocity(lin);
        b.body->setAngularVelocity(ang);
    } else if (!b.settings.kinematic) {
        b.body->setLinearVelocity(Bt(rb->velocity_));
        b.body->setAngularVelocity(Bt(rb->angularVelocity_));
    }
    b.dirty = false;
}

namespace {
// Whether a component field the sync reads may have changed: the fields have no setters, so
// each is compared at every sync (the chains only where the marks say).
bool FieldsChanged(const ColliderProxy& p) {
    const Collider* c = p.collider;
    return c->isTrigger != p.trigger || c->layer() != p.layer || c->center != p.center ||
           !(c->Shape(p.scale) == p.desc);
}
}  // namespace

void PhysicsWorld::SyncTransforms() {
    TransformLook look;
    marks_->MarkQueued();
    bool dying = false;  // a body's component is about to go: what moves with it finds another
    for (auto& b : bodies_) {
        BodyProxy& body = *b;
        dying = dying || body.rb->IsDestroying();
        if (!body.follow.marked && body.body && SettingsOf(*body.rb) == body.settings) continue;
        body.follow.marked = false;
        SyncBody(body, look);
    }
    for (auto& p : colliders_) {
        ColliderProxy& proxy = *p;
        if (!proxy.follow.marked && !(dying && proxy.body && proxy.body->rb->IsDestroying()) &&
            !FieldsChanged(proxy))
            continue;
        proxy.follow.marked = false;
        SyncCollider(proxy, look);
    }
    for (auto& b : bodies_)
        if (b->dirty) RebuildBody(*b, look);
}

namespace {
bool HasBodyBelow(const Transform* t) {
    for (const Transform* c : t->children())
        if (c->gameObject()->GetComponent<Rigidbody>() || HasBodyBelow(c)) return true;
    return false;
}
}  // namespace

void PhysicsWorld::SyncMoved() {
    // No game code ran since the sync before the step: only the colliders that move with a body
    // that moved are new, unless another body hangs below one of those.
    for (BodyProxy* b : moved_)
        if (HasBodyBelow(b->rb->transform())) {
            SyncTransforms();
            return;
        }
    TransformLook look;
    for (BodyProxy* b : moved_) b->stepMoved = true;
    for (auto& p : colliders_)
        if (p->body && p->body->stepMoved) SyncCollider(*p, look);  // in registration order, as a full sync
    for (BodyProxy* b : moved_) {
        b->stepMoved = false;
        // written back from the step, and everything below it is synced now
        marks_->Unqueue(b->rb->transform());
    }
    for (auto& b : bodies_)
        if (b->dirty) RebuildBody(*b, look);
}

// --- queries --------------------------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
    SyncTransforms();
    float r = std::max(radius, 1e-5f);
    btTransform at(btQuaternion::getIdentity(), Bt(center));
    QueryFilter filter{layerMask, triggers == QueryTriggers::Collide};
    std::vector<ColliderProxy*> found;
    ForEachCandidate(at.getOrigin() - btVector3(r, r, r), at.getOrigin() + btVector3(r, r, r),
                     [&](ColliderProxy* p) {
                         if (filter.Accept(p) && SphereOverlaps(at.getOrigin(), r, *p)) found.push_back(p);
                     });
    std::vector<Collider*> out;
    for (ColliderProxy* p : found) out.push_back(p->collider);
    std::sort(out.begin(), out.end(),
              [](Collider* a, Collider* b) { return a->creationIndex() < b->creationIndex(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void PhysicsWorld::ForEachCandidate(const btVector3& min, const btVector3& max,
                                    const std::function<void(ColliderProxy*)>& fn) const {
    struct Cb : btBroadphaseAabbCallback {
        const std::function<void(ColliderProxy*)>* fn;
        bool process(const btBroadphaseProxy* bp) override {
            if (ColliderProxy* p = ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject)))
                (*fn)(p);
            return true;
        }
    } cb;
    cb.fn = &fn;
    broadphase_->aabbTest(min, max, cb);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    float len = glm::length(direction);
    if (!(len > 0.f) || !(maxDistance > 0.f)) return out;
    SyncTransforms();
    Vec3 dir = direction / len;
    float dist = std::min(maxDistance, 1e5f);
    btVector3 from = Bt(origin), to = Bt(origin + dir * dist);
    RayCallback cb;
    cb.filter = {layerMask, triggers == QueryTriggers::Collide};
    // The default sub-simplex cast: the GJK variant misses wide, thin boxes (a drag plane) now and then.
    cb.m_flags = 0;
    world_->rayTest(from, to, cb);
    for (auto& h : cb.hits) {
        RaycastHit r;
        r.collider = h.p->collider;
        r.distance = h.fraction * dist;
        r.point = origin + dir * r.distance;
        btVector3 n = h.normal.length2() > 0 ? h.normal.normalized() : btVector3(0, 0, 0);
        r.normal = Gl(n);
        out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationIndex() < b.collider->creationIndex();
    });
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                int layerMask, QueryTriggers triggers) {
    auto all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::optional<RaycastHit> PhysicsWorld::ScreenRaycast(const Camera& camera, const Vec2& screenPoint,
                                                      float maxDistance, int layerMask,
                                                      QueryTriggers triggers) {
    return Raycast(camera.ScreenPointToRay(screenPoint), maxDistance, layerMask, triggers);
}

// --- sleeping -------------------------------------------------------------------------------

void PhysicsWorld::Sleep(BodyProxy& b) {
    btRigidBody* body = b.body.get();
    b.sleepInertia = body->getLocalInertia();
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->clearForces();
    body->setMassProps(0, btVector3(0, 0, 0));  // held like a static object: islands end here
    body->updateInertiaTensor();
    body->forceActivationState(ISLAND_SLEEPING);
    b.asleep = true;
    b.carried = false;
    b.supports.clear();
    if (!b.inWorld) return;
    // What holds it up now (a firm sleeper makes no new contacts; a carried one must stay on it).
    const btVector3 up = gravity == Vec3(0.f) ? btVector3(0, 0, 0) : -Bt(glm::normalize(gravity));
    const btTransform& self = body->getWorldTransform();
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const bool first = m->getBody0() == body;
        const btCollisionObject* other =
            first ? m->getBody1() : (m->getBody1() == body ? m->getBody0() : nullptr);
        if (!other) continue;
        Support s;
        for (int k = 0; k < m->getNumContacts() && s.points < 4; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // the normal points from body 1 to body 0: from what holds it up, it points up
            const btVector3 fromOther = first ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            if (pt.getDistance() < kTouching && (up.isZero() || fromOther.dot(up) > 0.05f)) {
                if (s.points == 0) {
                    s.object = other;
                    s.pose = other->getWorldTransform();
                    s.normal = s.pose.getBasis().transpose() * fromOther;
                }
                const btVector3 at = first ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
                s.onBody[s.points] = self.invXform(at);
                s.onSupport[s.points] = s.pose.invXform(at);
                ++s.points;
            }
        }
        if (s.points > 0) b.supports.push_back(s);
    }
    if (b.settings.firmSleep) DropStillPairs(b);
}

void PhysicsWorld::DropStillPairs(BodyProxy& b) {
    // The filter now refuses what holds still next to a firm sleeper; the pairs found while it
    // moved go (and their contacts with them).
    struct Drop : btOverlapCallback {
        const btBroadphaseProxy* self;
        const btOverlapFilterCallback* filter;
        bool processOverlap(btBroadphasePair& pair) override {
            if (pair.m_pProxy0 != self && pair.m_pProxy1 != self) return false;
            return !filter->needBroadphaseCollision(pair.m_pProxy0, pair.m_pProxy1);
        }
    } drop;
    drop.self = b.body->getBroadphaseHandle();
    drop.filter = filter_.get();
    if (drop.self) world_->getPairCache()->processAllOverlappingPairs(&drop, dispatcher_.get());
}

void PhysicsWorld::FindPairs(BodyProxy& b) {
    // What the broadphase would have paired it with had it moved: everything it overlaps that the
    // filter lets through (pairs it already has stay as they are).
    btBroadphaseProxy* self = b.body->getBroadphaseHandle();
    if (!self) return;
    struct Find : btBroadphaseAabbCallback {
        btBroadphaseProxy* self;
        std::vector<btBroadphaseProxy*> found;
        bool process(const btBroadphaseProxy* p) override {
            if (p != self &&
                TestAabbAgainstAabb2(self->m_aabbMin, self->m_aabbMax, p->m_aabbMin, p->m_aabbMax))
                found.push_back(const_cast<btBroadphaseProxy*>(p));
            return true;
        }
    } find;
    find.self = self;
    broadphase_->aabbTest(self->m_aabbMin, self->m_aabbMax, find);
    for (btBroadphaseProxy* p : find.found) world_->getPairCache()->addOverlappingPair(self, p);
}

void PhysicsWorld::Wake(BodyProxy& b) {
    btRigidBody* body = b.body.get();
    if (!body) return;
    b.carried = false;
    b.stirred = false;  // the game's wake: the body's delay runs again
    if (b.asleep) {
        b.asleep = false;
        b.supports.clear();
        body->setMassProps(b.settings.kinematic ? 0.f : b.settings.mass, b.sleepInertia);
        body->updateInertiaTensor();
        body->forceActivationState(b.settings.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body->setDeactivationTime(0);
        if (b.inWorld) {
            world_->updateSingleAabb(body);
            if (b.settings.firmSleep) FindPairs(b);
        }
        return;
    }
    body->activate(true);
}

void PhysicsWorld::Stir(BodyProxy& b) {
    if (!b.asleep) return;
    Wake(b);
    if (!b.body || !b.settings.firmSleep) return;
    b.stirred = true;
    b.stillSteps = 0;
    b.stillPose = b.body->getWorldTransform();
}

void PhysicsWorld::WakeTouching(const btCollisionObject* o) {
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other =
            m->getBody0() == o ? m->getBody1() : (m->getBody1() == o ? m->getBody0() : nullptr);
        if (BodyProxy* b = BodyOf(other); b && b->asleep) Stir(*b);
    }
    WakeHeldBy(o);
}

void PhysicsWorld::WakeHeldBy(const btCollisionObject* o) {
    // Firm sleepers keep no contacts with what holds still, and a carried one may have left its
    // contacts behind: each knows what it lay on.
    for (auto& b : bodies_) {
        if (!b->asleep) continue;
        for (const Support& s : b->supports)
            if (s.object == o) {
                Stir(*b);
                break;
            }
    }
}

bool PhysicsWorld::Shifted(const Support& s) {
    const btRigidBody* rb = btRigidBody::upcast(s.object);
    if (!rb || !rb->isActive()) return false;  // static or asleep: where it was
    return MovedFrom(rb->getWorldTransform(), s.pose);
}

void PhysicsWorld::UpdateSleep() {
    // Something moving that touches a sleeper wakes it: a kinematic body that moves at all, a
    // dynamic one faster than its sleeping thresholds or one that hit it (the sleeper stopped it
    // with more than the push of resting on it).
    auto wakes = [](const btCollisionObject* o, float impulse) {
        const btRigidBody* rb = btRigidBody::upcast(o);
        const BodyProxy* b = BodyOf(o);
        if (!rb || !b || b->asleep || !rb->isActive()) return false;
        float lin = rb->getLinearVelocity().length(), ang = rb->getAngularVelocity().length();
        if (rb->isKinematicObject()) return lin > 1e-4f || ang > 1e-4f;
        float mass = rb->getInvMass() > 0 ? 1.f / rb->getInvMass() : 0.f;
        return lin > rb->getLinearSleepingThreshold() || ang > rb->getAngularSleepingThreshold() ||
               impulse > mass * rb->getLinearSleepingThreshold();
    };
    // By contact, a firm sleeper wakes only for a kinematic body that moves into it, or a dynamic
    // body that comes close at speed (woken before the hit, so it takes the blow and is knocked
    // about); what it lay on is watched below.
    auto wakesFirm = [](const btPersistentManifold* m, bool sleeperIsBody0) {
        const btRigidBody* rb = btRigidBody::upcast(sleeperIsBody0 ? m->getBody1() : m->getBody0());
        const BodyProxy* b = BodyOf(rb);
        if (!rb || !b || b->asleep || !rb->isActive()) return false;
        const float lin = rb->getLinearVelocity().length(), ang = rb->getAngularVelocity().length();
        if (rb->isKinematicObject()) return m->getNumContacts() > 0 && (lin > 1e-4f || ang > 1e-4f);
        return lin > kHitSpeed * rb->getLinearSleepingThreshold();
    };
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        BodyProxy* b0 = BodyOf(m->getBody0());
        BodyProxy* b1 = BodyOf(m->getBody1());
        if (!(b0 && b0->asleep) && !(b1 && b1->asleep)) continue;
        // a manifold without points: only a firm sleeper looks at what comes close
        if (m->getNumContacts() == 0) {
            if (b0 && b0->firmlyAsleep() && wakesFirm(m, true)) Stir(*b0);
            if (b1 && b1->firmlyAsleep() && wakesFirm(m, false)) Stir(*b1);
            continue;
        }
        float impulse = 0;
        bool touching = false;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            impulse += m->getContactPoint(k).getAppliedImpulse();
            touching = touching || m->getContactPoint(k).getDistance() < kTouching;
        }
        // a sleeper carried into something wakes (the dispatcher looked at the pair for it)
        if (touching && CarriedInto(m->getBody0(), m->getBody1())) Stir(*b0);
        if (touching && CarriedInto(m->getBody1(), m->getBody0())) Stir(*b1);
        if (b0 && b0->asleep && (b0->settings.firmSleep ? wakesFirm(m, true) : wakes(m->getBody1(), impulse)))
            Stir(*b0);
        if (b1 && b1->asleep &&
            (b1->settings.firmSleep ? wakesFirm(m, false) : wakes(m->getBody0(), impulse)))
            Stir(*b1);
    }
    // A firm sleeper follows what it lay on as that moves away from where it was.
    for (auto& b : bodies_) {
        if (!b->firmlyAsleep()) continue;
        for (const Support& s : b->supports)
            if (Shifted(s)) {
                Stir(*b);
                break;
            }
    }
    for (auto& b : bodies_) {
        if (!b->body || !b->inWorld || b->asleep || b->settings.kinematic) continue;
        if (b->stirred) {
            const btTransform& now = b->body->getWorldTransform();
            if (!MovedFrom(now, b->stillPose)) {
                if (++b->stillSteps >= kStillSteps) {
                    Sleep(*b);
                    continue;
                }
            } else {
                b->stillSteps = 0;
                b->stillPose = now;
            }
        }
        int state = b->body->getActivationState();
        // Bullet's own rule sleeps a body after gDeactivationTime at rest; a body may ask for less.
        const bool rested = b->settings.sleepDelay < gDeactivationTime && state == ACTIVE_TAG &&
                            b->body->getDeactivationTime() > b->settings.sleepDelay;
        if (state == WANTS_DEACTIVATION || state == ISLAND_SLEEPING || rested) Sleep(*b);
    }
}

// --- stepping -------------------------------------------------------------------------------

void PhysicsWorld::OnFrame(Phase) {
    Simulate(engine_.deltaTime());
}

void PhysicsWorld::Simulate(float dt) {
    if (!(dt > 0.f) || !(fixedDeltaTime > 0.f)) return;
    // Bodies take their gravity from their settings (they ignore the world's): this only records it.
    if (!(world_->getGravity() == Bt(gravity))) world_->setGravity(Bt(gravity));
    SyncTransforms();
    accumulator_ += dt;
    int steps = static_cast<int>(std::floor(accumulator_ / fixedDeltaTime + 1e-4f));
    if (steps <= 0) return;
    accumulator_ = std::max(accumulator_ - steps * fixedDeltaTime, 0.f);
    if (steps > maxSubSteps) steps = std::max(maxSubSteps, 1);
    const float h = fixedDeltaTime;

    // Where each joint pulls its body to: the anchors do not move between sub-steps.
    struct Pull {
        DragJoint* joint;
        BodyProxy* body;
    };
    std::vector<Pull> pulls;
    for (DragJoint* j : joints_) {
        Rigidbody* rb = j->connectedBody();
        if (!j->isActiveAndEnabled() || !rb || !rb->proxy_ || !rb->proxy_->body || rb->kinematic_) continue;
        pulls.push_back({j, rb->proxy_});
    }
    for (int i = 0; i < steps; ++i) {
        float a = static_cast<float>(i + 1) / static_cast<float>(steps);
        for (auto& b : bodies_) {
            if (!b->body) continue;
            if (b->settings.kinematic) {
                if (b->inWorld) b->motion->pose = Lerp(b->prev, b->target, a);
            } else if (i == 0 && b->force != Vec3(0.f)) {
                Wake(*b);
                b->body->applyCentralForce(Bt(b->force));
            }
        }
        for (auto& pull : pulls) {
            Wake(*pull.body);
            btRigidBody* body = pull.body->body.get();
            Vec3 pos = Gl(body->getWorldTransform().getOrigin());
            Vec3 vel = Gl(body->getLinearVelocity());
            Vec3 g = Gl(body->getGravity());
            Vec3 v = pull.joint->DriveVelocity(pos, vel, g, h) * Gl(body->getLinearFactor());
            body->setLinearVelocity(Bt(v));
        }
        world_->stepSimulation(h, 0, h);
        contacts_->GatherCollisions(*dispatcher_);
        UpdateSleep();
    }
    moved_.clear();
    dispatcher_->carried = 0;
    for (auto& b : bodies_) {
        b->force = Vec3(0.f);
        b->carried = false;
        if (!b->body) continue;
        if (b->settings.kinematic) {
            b->prev = b->target;
            continue;
        }
        if (!b->body->isActive()) continue;  // asleep: the transform already says where it is
        moved_.push_back(b.get());
        const btTransform& tr = b->body->getWorldTransform();
        Transform* t = b->rb->transform();
        const btQuaternion q = tr.getRotation();
        const Vec3 position = Gl(tr.getOrigin());
        const Quat rotation(q.w(), q.x(), q.y(), q.z());
        // A look of its own: a body written before may be an ancestor. What SetPosition and
        // SetRotation do, with the parent's world values worked out once for all its children.
        TransformLook look;
        if (const Transform* parent = t->parent()) {
            t->SetLocalPosition(look.InverseTransformPoint(parent, position));
            t->SetLocalRotation(glm::inverse(look.rotation(parent)) * rotation);
        } else {
            t->SetLocalPosition(position);
            t->SetLocalRotation(rotation);
        }
        ChainChanged(look, t, b->chain);  // the transform now says what the body says
    }
    if (!moved_.empty()) SyncMoved();
    contacts_->Deliver(*this, colliders_, matrixChanged_);
    matrixChanged_ = false;
}

}  // namespace eng
