#pragma once
// The front of the sound pool: a persistent object carrying the pool and this component.
// Sounds play only while the player's sound setting is on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"

class Music : public eng::Component {
  public:
    static inline Music* Inst = nullptr;  // null once destroyed

    eng::WeakRef<eng::ObjectPool> pool;
    eng::Transform* Tra = nullptr;
    bool IsDestroy = false;
    eng::Transform* CuttingMusic = nullptr;  // a sound that lasts while a machine cuts

    // Spawns the sound Name unless the front is gone or the sound setting is off.
    static void PlayMusic(const std::string& Name);
    static void RemoveMusic(eng::Transform* tra);
    static void StartCutting(bool isPaper);
    static void EndCutting(bool isPaper);
    // The player's sound setting; on while no player record is loaded.
    static bool HasMusic();

    void Awake() override;
    void OnDestroy() override;
};
