/*
 * Caches world values on each transform and recomputes them only when a stamp shows that something
 * they depend on changed. The accessors first go through Look, which calls Refresh at most once
 * per transform and look. Refresh brings the parent up to date first, compares the local values
 * with the remembered ones and issues new stamps. A cached value is current when the stamp it was
 * computed for equals the present one. Stamps come from one growing counter, so a new one differs
 * from those given before.
 */
#include "engine/core/TransformLook.h"

#include <cstring>

namespace eng {
namespace {
uint64_t gLooks = 0;
uint64_t gStamps = 0;  // 0 is no stamp: a transform never looked at

// Compares bytes, which tells 0 from -0 where != finds them equal.
template <class T>
bool OtherBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) != 0;
}
}  // namespace

TransformLook::TransformLook() : number_(++gLooks) {}

// Changes travel down through the parent's stamps. If only a parent's position changed, the child
// keeps `own`, `tree`, `turn` and `size`, but gets a new `pose` and `bits` because `upPose` and
// `upBits` differ.
TransformMemo& TransformLook::Refresh(const Transform* t) {
    if (!t->memo_) t->memo_ = std::make_unique<TransformMemo>();
    TransformMemo& m = *t->memo_;
    const Transform* parent = t->parent();
    const TransformMemo* up = parent ? &Look(parent) : nullptr;
    const uint64_t upPose = up ? up->stamp.pose : 0, upTree = up ? up->stamp.tree : 0;
    const uint64_t upTurn = up ? up->stamp.turn : 0, upBits = up ? up->bits : 0, upSize = up ? up->size : 0;
    const bool first = m.stamp.own == 0;
    const bool own =
        first || m.p != t->localPosition() || m.r != t->localRotation() || m.s != t->localScale();
    // Must be worked out before the remembered values are overwritten below; the `turn` and `size`
    // stamps depend on it.
    const bool turnedBits = OtherBits(m.r, t->localRotation()), scaledBits = OtherBits(m.s, t->localScale());
    const bool ownBits = own || turnedBits || scaledBits || OtherBits(m.p, t->localPosition());
    if (ownBits) {
        m.p = t->localPosition();
        m.r = t->localRotation();
        m.s = t->localScale();
        m.bitsOwn = ++gStamps;
    }
    if (own) m.stamp.own = ++gStamps;
    const bool tree = first || m.parent != parent || m.upTree != upTree;
    if (tree) m.stamp.tree = ++gStamps;
    if (own || tree || m.upPose != upPose) m.stamp.pose = ++gStamps;
    if (ownBits || tree || m.upBits != upBits) m.bits = ++gStamps;
    if (first || turnedBits || tree || m.upTurn != upTurn) m.stamp.turn = ++gStamps;
    if (first || scaledBits || tree || m.upSize != upSize) m.size = ++gStamps;
    m.parent = parent;
    m.upPose = upPose;
    m.upTree = upTree;
    m.upTurn = upTurn;
    m.upBits = upBits;
    m.upSize = upSize;
    m.look = number_;
    return m;
}

const Mat4& TransformLook::LocalMatrix(const Transform* t) {
    TransformMemo& m = Look(t);
    if (m.localFor != m.bitsOwn) {
        m.local = t->LocalMatrix();
        m.localFor = m.bitsOwn;
    }
    return m.local;
}

const Mat4& TransformLook::WorldMatrix(const Transform* t) {
    TransformMemo& m = Look(t);
    if (m.worldFor != m.bits) {
        // Transform::WorldMatrix, with each local matrix worked out once per change
        Mat4 w = LocalMatrix(t);
        // Multiplies in the same order as Transform::WorldMatrix. Using the parent's finished
        // world matrix would be shorter, but float products are not associative and the last bits
        // could differ.
        for (const Transform* p = t->parent(); p; p = p->parent()) w = LocalMatrix(p) * w;
        m.world = w;
        m.worldFor = m.bits;
    }
    return m.world;
}

Vec3 TransformLook::TransformPoint(const Transform* t, const Vec3& local) {
    return Vec3(WorldMatrix(t) * Vec4(local, 1.f));
}

Vec3 TransformLook::InverseTransformPoint(const Transform* t, const Vec3& world) {
    const Mat4& w = WorldMatrix(t);
    // The WorldMatrix call above has made the memo and refreshed it, so it can be read directly.
    TransformMemo& m = *t->memo_;
    if (m.inverseFor != m.bits) {
        m.inverse = glm::inverse(w);
        m.inverseFor = m.bits;
    }
    return Vec3(m.inverse * Vec4(world, 1.f));
}

// The local position is in the parent's space, so only the parent's matrix is needed; a root needs
// none.
Vec3 TransformLook::position(const Transform* t) {
    return t->parent() ? TransformPoint(t->parent(), t->localPosition()) : t->localPosition();
}

Quat TransformLook::rotation(const Transform* t) {
    TransformMemo& m = Look(t);
    if (m.rotationFor != m.stamp.turn) {
        m.rotation = t->rotation();
        m.rotationFor = m.stamp.turn;
    }
    return m.rotation;
}

Vec3 TransformLook::lossyScale(const Transform* t) {
    TransformMemo& m = Look(t);
    if (m.scaleFor != m.size) {
        m.scale = t->lossyScale();
        m.scaleFor = m.size;
    }
    return m.scale;
}

}  // namespace eng
