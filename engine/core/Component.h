#pragma once
// Behaviour attached to a game object. The engine calls the hooks below; override what you need.
#include <string>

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
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(Collider* other) {}

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyDelivered_ = false;
};

}  // namespace eng
