#include "engine/physics/PhysicsProxies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

btVector3 Bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 Gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

static float Margin(float smallestHalf) {
    return std::min(0.04f, 0.1f * smallestHalf);
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s) {
    constexpr float kTiny = 1e-4f;
    Vec3 h = glm::max(s.size, Vec3(kTiny));
    switch (s.kind) {
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(h.x);
        case ShapeDesc::Kind::Box: {
            auto b = std::make_unique<btBoxShape>(Bt(h));
            b->setMargin(Margin(std::min({h.x, h.y, h.z})));
            return b;
        }
        case ShapeDesc::Kind::Capsule: {
            float r = h.x, cyl = 2.f * std::max(h.y - r, 0.f);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ShapeDesc::Kind::Cylinder: {
            float r = h.x, half = h.y;
            std::unique_ptr<btCylinderShape> c;
            if (s.axis == 0)
                c = std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
            else if (s.axis == 2)
                c = std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
            else
                c = std::make_unique<btCylinderShape>(btVector3(r, half, r));
            c->setMargin(Margin(std::min(r, half)));
            return c;
        }
    }
    return std::make_unique<btSphereShape>(kTiny);
}

bool Close(const btTransform& a, const btTransform& b) {
    constexpr float kEps = 1e-4f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.f) < 1e-6f;
}

btTransform Lerp(const btTransform& a, const btTransform& b, float t) {
    btTransform r;
    r.setOrigin(a.getOrigin().lerp(b.getOrigin(), t));
    r.setRotation(a.getRotation().slerp(b.getRotation(), t));
    return r;
}

bool ShapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b,
                   const btTransform& tb) {
    auto* ca = static_cast<const btConvexShape*>(a);
    auto* cb = static_cast<const btConvexShape*>(b);
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(ca, ta, cb, tb, guess, r))
        return r.distance <= ca->getMargin() + cb->getMargin() + 1e-5f;
    return true;  // the cores overlap (or GJK gave up on shapes that just touch)
}

bool SphereOverlaps(const btVector3& center, float radius, const ColliderProxy& p) {
    const btTransform& pose = p.object->getWorldTransform();
    btVector3 c = pose.invXform(center);  // into the shape's frame
    const Vec3& h = p.desc.size;
    const int ax = std::clamp(p.desc.axis, 0, 2);
    float dist2 = 0;
    switch (p.desc.kind) {
        case ShapeDesc::Kind::Sphere: {
            float d = std::max(c.length() - h.x, 0.f);
            dist2 = d * d;
            break;
        }
        case ShapeDesc::Kind::Box: {
            btVector3 q(std::clamp(c.x(), -h.x, h.x), std::clamp(c.y(), -h.y, h.y),
                        std::clamp(c.z(), -h.z, h.z));
            dist2 = (c - q).length2();
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            float seg = std::max(h.y - h.x, 0.f);
            btVector3 q(0, 0, 0);
            q[ax] = std::clamp(c[ax], -seg, seg);
            float d = std::max((c - q).length() - h.x, 0.f);
            dist2 = d * d;
            break;
        }
        case ShapeDesc::Kind::Cylinder: {
            btVector3 radial = c;
            radial[ax] = 0;
            float dr = std::max(radial.length() - h.x, 0.f);
            float da = std::max(std::fabs(c[ax]) - h.y, 0.f);
            dist2 = dr * dr + da * da;
            break;
        }
    }
    return dist2 <= radius * radius;
}

ColliderProxy* ProxyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagCollider ? static_cast<ColliderProxy*>(o->getUserPointer())
                                                  : nullptr;
}
BodyProxy* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagBody ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}
int LayerOf(const btCollisionObject* o) {
    if (ColliderProxy* p = ProxyOf(o)) return p->collider->layer();
    if (BodyProxy* b = BodyOf(o)) return b->rb->gameObject()->layer;
    return 0;
}

ChainChange CompareChain(TransformLook& look, const Transform* t, TransformStamp& seen) {
    const TransformStamp now = look.Stamp(t);
    const ChainChange change = now.tree != seen.tree   ? ChainChange::Reparented
                               : now.pose != seen.pose ? ChainChange::Moved
                                                       : ChainChange::None;
    seen = now;
    return change;
}

btTransform PoseOf(const Vec3& p, const Quat& r) {
    Quat q = glm::normalize(r);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
}
btTransform PoseOf(TransformLook& look, const Transform* t) {
    return PoseOf(look.position(t), look.rotation(t));
}

}  // namespace eng
