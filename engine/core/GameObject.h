#pragma once
// A named node of a scene: active flag, layer, transform, components.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Engine;

class GameObject : public Object {
  public:
    GameObject(Engine* engine, std::string name);
    ~GameObject() override;

    std::string name;
    int layer = 0;  // 0..31

    Engine& engine() const { return *engine_; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component; Awake/OnEnable run at once when the object is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponentByName(const std::string& typeName);  // null when the type is unknown

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>(); t && (includeInactive || activeInHierarchy_)) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marks the object to move to the persistent root: it survives scene loads.
    void DontDestroyOnLoad();
    bool persistent() const { return persistent_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void RefreshHierarchyActive(bool deliver);
    void Awaken(Component* c);

    Engine* engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool constructing_ = false;  // inside template instantiation: hooks wait until the tree is built
    bool reaped_ = false;        // its destruction hooks ran; freed with its tree
};

// The component T on the object at the slash path below root; null when either is missing.
template <class T>
T* ChildComponent(const Transform* root, std::string_view path) {
    Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace eng
