#pragma once
// The front of the effect pool: a persistent object carrying the pool and this component.
// Spawn requests after the front is destroyed (application end) return none.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"

class VFX : public eng::Component {
  public:
    static inline eng::WeakRef<eng::ObjectPool> pool;
    static inline eng::Transform* Tra = nullptr;  // despawned effects return under it
    static inline bool IsDestroy = true;          // true until a front exists, and again once it is gone

    static eng::Transform* GetResources(const std::string& Name, eng::Transform* parent);
    static eng::Transform* GetResources(const std::string& Name);
    static void RemoveResources(eng::Transform* tra);

    void Awake() override;
    void OnDestroy() override;
};
