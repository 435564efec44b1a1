/*
 * Keeps a tree of local poses and derives world values on demand by walking the parent chain,
 * caching nothing here. World setters convert into the parent's space and go through the local
 * setters, so change marks and the watcher are served on one path. Each transform also counts the
 * followers on and below it. Linking and unlinking must adjust those counts on the ancestors, or
 * writes would stop being queued for the followers below.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TransformLook.h"
#include "engine/core/TransformMarks.h"

namespace eng {

Transform::Transform(GameObject* owner) : owner_(owner) {}
Transform::~Transform() {
    // The queue holds raw pointers, so a queued transform has to clear its slot before it goes.
    if (queued_) marks_->Unqueue(this);
}

void Transform::Queue() {
    marks_->Queue(this);
}

// Walks `parent_`, so it must run while the link exists: before it is cut for -1, after it is made
// for +1.
void Transform::CountFollowersUp(int sign) {
    if (followedBelow_ == 0) return;
    for (Transform* p = parent_; p; p = p->parent_) {
        if (sign > 0) {
            p->followedBelow_ += followedBelow_;
            p->marks_ = marks_;
        } else if ((p->followedBelow_ -= followedBelow_) == 0 && !p->queued_) {
            // An ancestor that is still queued keeps `marks_`, since its destructor needs it to
            // leave the queue.
            p->marks_ = nullptr;
        }
    }
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

// Takes the first live child of each name and never backtracks: with two children "A", "A/B" is
// null if only the second has a "B". An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty steps, so "/A//B/" finds the same as "A/B".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_->name == part && !c->owner_->IsDestroying()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the erase, against the shortened list: of three children, SetAsLastSibling
    // passes 3, which becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount() : 0);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    CountFollowersUp(-1);
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose is read before detaching, as these functions walk the old parent chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    CountFollowersUp(+1);
    Written();  // every chain below now runs through the new parent
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // World scale 6 under a parent scale of 2 becomes local 3. On an axis where the parent's
        // scale is zero the world value is taken as it is, avoiding a division by zero.
        SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    owner_->OnParentChanged();
    // Comes last, after any LocalPositionChanged that restoring the world position sent.
    if (watcher_) watcher_->ParentChanged();
}

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::WorldMatrix() const {
    Mat4 m = LocalMatrix();
    // Ancestors multiply from the left, so a point passes through the nearest parent first and the
    // root last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quat& world) {
    // World rotation is parent times local, hence the parent's inverse on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// A product per axis that ignores rotation, so it is only approximate when a rotated transform
// sits under a non-uniform scale.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::Rotate(const Vec3& eulerDeg) {
    SetLocalRotation(localRotation_ * EulerDeg(eulerDeg));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(WorldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1.f));
}

}  // namespace eng
