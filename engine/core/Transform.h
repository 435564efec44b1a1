#pragma once
// Position, rotation and scale of a game object relative to its parent, and the child list.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;
class TransformLook;
class TransformMarks;
struct TransformFollower;
struct TransformMemo;

class Transform {
  public:
    // Hears of the changes that move a UI rectangle: a new local position, a new parent.
    class Watcher {
      public:
        virtual void LocalPositionChanged() = 0;
        virtual void ParentChanged() = 0;

      protected:
        ~Watcher() = default;
    };

    explicit Transform(GameObject* owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;  // null when out of range
    // Slash path below this transform ("Buttom/ItemComs/Num"); null when any step is missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // The local pose is written only through these setters, so a watcher hears of every move.
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Written();
        if (watcher_) watcher_->LocalPositionChanged();
    }
    // One coordinate of it: axis 0 x, 1 y, 2 z.
    void SetLocalPositionAxis(int axis, float v) {
        Vec3 p = localPosition_;
        p[axis] = v;
        SetLocalPosition(p);
    }
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q;
        Written();
    }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Written();
    }
    void SetLocalScaleAxis(int axis, float v) {
        localScale_[axis] = v;
        Written();
    }
    // One watcher at most; null removes it.
    Watcher* watcher() const { return watcher_; }
    void SetWatcher(Watcher* w) { watcher_ = w; }
    // Whether followers (see TransformMarks) are on this transform.
    bool hasFollowers() const { return followers_ != nullptr; }

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 lossyScale() const;
    Vec3 localEulerAngles() const { return ToEulerDeg(localRotation_); }
    void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(EulerDeg(deg)); }
    Vec3 eulerAngles() const { return ToEulerDeg(rotation()); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(EulerDeg(deg)); }
    void Rotate(const Vec3& eulerDeg);  // local axes
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }

  private:
    friend class GameObject;
    friend class Engine;
    friend class TransformLook;
    friend class TransformMarks;
    void DetachFromParent();
    void Written() {
        if (followedBelow_ > 0 && !queued_) Queue();
    }
    void Queue();
    // Moves this subtree's followers from the ancestors' counts (-1) or onto them (+1).
    void CountFollowersUp(int sign);
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable std::unique_ptr<TransformMemo> memo_;  // what the last TransformLook at it saw
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    Watcher* watcher_ = nullptr;
    TransformMarks* marks_ = nullptr;         // of its followers, while it has some or is queued
    TransformFollower* followers_ = nullptr;  // on this transform
    uint32_t followedBelow_ = 0;              // on it and on its descendants
    uint32_t queuedAt_ = 0;                   // its slot in the queue, while queued
    bool queued_ = false;
};

}  // namespace eng
