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

namespace {
enum class Verdict { Overlap, Apart, Unsure };

// Two boxes, where the answer is plain: a point at least kSure inside both cores (the cores
// overlap), or a face axis of either box with a gap between the cores over `gap` + kSure (the
// distance of the cores is at least that). Unsure otherwise.
Verdict BoxesVerdict(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb,
                     btScalar gap) {
    constexpr btScalar kSure = 1e-3f;
    const btVector3& ha = a.getHalfExtentsWithoutMargin();
    const btVector3& hb = b.getHalfExtentsWithoutMargin();
    const btTransform rel = ta.inverseTimes(tb);  // b's frame in a's
    const btMatrix3x3& r = rel.getBasis();
    const btVector3& t = rel.getOrigin();  // b's centre in a's frame
    btMatrix3x3 ar;
    for (int i = 0; i < 3; ++i) ar[i] = r[i].absolute();
    for (int i = 0; i < 3; ++i)
        if (btFabs(t[i]) - ha[i] - ar[i].dot(hb) > gap + kSure) return Verdict::Apart;
    const btVector3 tInB = t * r, aAlongB = ha * ar;  // along b's axes
    for (int j = 0; j < 3; ++j)
        if (btFabs(tInB[j]) - aAlongB[j] - hb[j] > gap + kSure) return Verdict::Apart;
    const btVector3 sa = ha - btVector3(kSure, kSure, kSure), sb = hb - btVector3(kSure, kSure, kSure);
    if (sa[sa.minAxis()] <= 0 || sb[sb.minAxis()] <= 0) return Verdict::Unsure;  // too thin to be sure
    auto inside = [](const btVector3& p, const btVector3& h) {
        return btFabs(p.x()) <= h.x() && btFabs(p.y()) <= h.y() && btFabs(p.z()) <= h.z();
    };
    auto clamp = [](const btVector3& p, const btVector3& h) {
        return btVector3(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()),
                         btClamped(p.z(), -h.z(), h.z()));
    };
    // From b's centre, alternately into the shrunk cores of a and b: a deep overlap meets at once.
    btVector3 p = t;
    for (int k = 0; k < 3; ++k) {
        p = clamp(p, sa);           // in a, a's frame
        btVector3 q = (p - t) * r;  // the same point in b's frame
        if (inside(q, sb)) return Verdict::Overlap;
        p = r * clamp(q, sb) + t;  // in b, back in a's frame
        if (inside(p, sa)) return Verdict::Overlap;
    }
    return Verdict::Unsure;
}
}  // namespace

bool ShapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b,
                   const btTransform& tb) {
    // Boxes (most triggers and what they meet) are settled without GJK where the answer is plain.
    // This is also right where GJK is not: it now and then calls boxes that overlap by centimetres
    // apart (it stops on a repeated support point with a distance it has not narrowed down).
    if (a->getShapeType() == BOX_SHAPE_PROXYTYPE && b->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const Verdict v =
            BoxesVerdict(*static_cast<const btBoxShape*>(a), ta, *static_cast<const btBoxShape*>(b), tb,
                         a->getMargin() + b->getMargin() + 1e-5f);
        if (v != Verdict::Unsure) return v == Verdict::Overlap;
    }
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
btTransform PoseOf(TransformLook& look, const Transform* t, const Vec3& at, PoseBasis& kept) {
    const uint64_t turn = look.Stamp(t).turn;
    if (kept.turn != turn) {
        kept.basis = PoseOf(at, look.rotation(t)).getBasis();
        kept.turn = turn;
    }
    return btTransform(kept.basis, Bt(at));
}

}  // namespace eng
