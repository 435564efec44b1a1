#pragma once
// A pool of named templates. Spawn hands out an active instance (its components see OnEnable each
// time); Despawn deactivates it and parks it under the given parent for the next Spawn. A name maps
// to the template "Pool/" + name unless registered otherwise; the pool grows on demand.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {

class ObjectPool : public Component {
  public:
    // Name -> template path, for names that do not follow "Pool/" + name.
    std::map<std::string, std::string> templates;
    // Name -> instances made ahead when the pool starts.
    std::map<std::string, int> preload;

    void Register(const std::string& name, const std::string& templatePath) {
        templates[name] = templatePath;
    }
    std::string TemplatePath(const std::string& name) const;

    // An active instance under this pool's object; null when the template is missing.
    Transform* Spawn(const std::string& name);
    // The same, placed under parent (local pose kept).
    Transform* Spawn(const std::string& name, Transform* parent);
    // Deactivates the instance and parks it under parent (this pool's object when null).
    void Despawn(Transform* instance, Transform* parent);

    void Preload(const std::string& name, int count);
    bool IsSpawned(const Transform* instance) const;
    int SpawnedCount(const std::string& name) const;
    int IdleCount(const std::string& name) const;

    void Awake() override;

  private:
    struct Instance {
        WeakRef<GameObject> go;
        bool spawned = false;
    };
    Instance* Make(const std::string& name);
    Instance* Record(const GameObject* go);
    void Prune(std::vector<Instance>& list);
    std::unordered_map<std::string, std::vector<Instance>> instances_;
};

}  // namespace eng
