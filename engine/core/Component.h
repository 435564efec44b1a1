#pragma once
// Behaviour attached to a game object. The engine calls the hooks below; override what you need.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class Collider;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    Engine& engine() const;
    // Registered type name ("Image", "MainPanel"); empty for unregistered types.
    const std::string& typeName() const { return typeName_; }

    // A small number naming this object's class, the same for every object of that class (given out
    // on first use).
    uint32_t classId() const { return classId_ ? classId_ : AssignClassId(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component: it stops when the component is destroyed or its
    // object becomes inactive. The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();

    // --- hooks ---
    virtual void Awake() {}  // once, when created (or on the object's first activation)
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}  // once, before the first Update
    // The base Update and LateUpdate tell the engine the class has none, so it stops calling them:
    // an override never calls them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // The reference screen changed from `previous` (to ReferenceScreen::Size()); every component
    // hears it, active or not.
    virtual void OnScreenResize(Vec2 previous) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(Collider* other) {}

  protected:
    // Once, as soon as the component sits on its object (before Awake, active or not).
    virtual void Attached() {}

  private:
    friend class GameObject;
    friend class Engine;
    uint32_t AssignClassId() const;
    mutable uint32_t classId_ = 0;
    uint64_t order_ = 0;  // when the engine registered it: the order of its hooks
    GameObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyDelivered_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
};

// `c` as a T, as dynamic_cast<T*> answers, without its cost on every call: where a T sits inside an
// object depends only on the object's class, so the answer is worked out once per class and kept.
// The engine runs on one thread; so does this table.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min(), kNone = kUnknown + 1;
    static std::vector<int32_t> offsets;  // by class id: where the T starts, or kNone
    const uint32_t id = c->classId();
    if (id >= offsets.size()) offsets.resize(id + 1, kUnknown);
    int32_t& at = offsets[id];
    if (at == kUnknown) {
        T* t = dynamic_cast<T*>(c);
        at = t ? static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c))
               : kNone;
    }
    return at == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace eng
