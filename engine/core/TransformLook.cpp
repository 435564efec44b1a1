#include "engine/core/TransformLook.h"

#include "engine/core/Transform.h"

namespace eng {
namespace {
uint64_t gLooks = 0;
uint64_t gStamps = 0;  // 0 is no stamp: a transform never looked at
}  // namespace

TransformLook::TransformLook() : number_(++gLooks) {}

TransformStamp TransformLook::Stamp(const Transform* t) {
    if (!t->memo_) t->memo_ = std::make_unique<TransformMemo>();
    TransformMemo& m = *t->memo_;
    if (m.look == number_) return m.stamp;
    const Transform* parent = t->parent();
    const TransformStamp up = parent ? Stamp(parent) : TransformStamp{};
    const bool own =
        m.stamp.own == 0 || m.p != t->localPosition() || m.r != t->localRotation() || m.s != t->localScale();
    if (own) {
        m.p = t->localPosition();
        m.r = t->localRotation();
        m.s = t->localScale();
        m.stamp.own = ++gStamps;
    }
    const bool tree = m.stamp.tree == 0 || m.parent != parent || m.parentStamp.tree != up.tree;
    if (tree) m.stamp.tree = ++gStamps;
    if (own || tree || m.parentStamp.pose != up.pose) m.stamp.pose = ++gStamps;
    m.parent = parent;
    m.parentStamp = up;
    m.look = number_;
    return m.stamp;
}

const Mat4& TransformLook::LocalMatrix(const Transform* t) {
    Stamp(t);
    TransformMemo& m = *t->memo_;
    if (m.localFor != m.stamp.own) {
        m.local = t->LocalMatrix();
        m.localFor = m.stamp.own;
    }
    return m.local;
}

const Mat4& TransformLook::WorldMatrix(const Transform* t) {
    Stamp(t);
    TransformMemo& m = *t->memo_;
    if (m.worldFor != m.stamp.pose) {
        // Transform::WorldMatrix, with each local matrix worked out once per change
        Mat4 w = LocalMatrix(t);
        for (const Transform* p = t->parent(); p; p = p->parent()) w = LocalMatrix(p) * w;
        m.world = w;
        m.worldFor = m.stamp.pose;
    }
    return m.world;
}

Vec3 TransformLook::TransformPoint(const Transform* t, const Vec3& local) {
    return Vec3(WorldMatrix(t) * Vec4(local, 1.f));
}

Vec3 TransformLook::InverseTransformPoint(const Transform* t, const Vec3& world) {
    const Mat4& w = WorldMatrix(t);
    TransformMemo& m = *t->memo_;
    if (m.inverseFor != m.stamp.pose) {
        m.inverse = glm::inverse(w);
        m.inverseFor = m.stamp.pose;
    }
    return Vec3(m.inverse * Vec4(world, 1.f));
}

Vec3 TransformLook::position(const Transform* t) {
    return t->parent() ? TransformPoint(t->parent(), t->localPosition()) : t->localPosition();
}

Quat TransformLook::rotation(const Transform* t) {
    Stamp(t);
    TransformMemo& m = *t->memo_;
    if (m.rotationFor != m.stamp.pose) {
        m.rotation = t->rotation();
        m.rotationFor = m.stamp.pose;
    }
    return m.rotation;
}

Vec3 TransformLook::lossyScale(const Transform* t) {
    Stamp(t);
    TransformMemo& m = *t->memo_;
    if (m.scaleFor != m.stamp.pose) {
        m.scale = t->lossyScale();
        m.scaleFor = m.stamp.pose;
    }
    return m.scale;
}

}  // namespace eng
