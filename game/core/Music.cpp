/*
 * Plays sounds by name through static calls that reach the one live instance, whose object pool
 * spawns them and takes them back. Before Awake or after OnDestroy the calls do nothing.
 */
#include "game/core/Music.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/data/DataContral.h"

COG_COMPONENT(Music) {}

void Music::Awake() {
    Inst = this;
    pool.Reset(gameObject()->GetComponent<eng::ObjectPool>());
    Tra = transform();
    gameObject()->DontDestroyOnLoad();
    IsDestroy = false;
}

void Music::OnDestroy() {
    IsDestroy = true;
    // Cleared only if still this one, so destroying an older instance keeps a newer one
    // registered.
    if (Inst == this) Inst = nullptr;
}

bool Music::HasMusic() {
    const auto& player = DataContral::playerData;
    // Until the player record exists, sound counts as on.
    return player ? player->HasMusic : true;
}

void Music::PlayMusic(const std::string& Name) {
    Music* m = Inst;
    if (!m || m->IsDestroy || !HasMusic()) return;
    if (eng::ObjectPool* p = m->pool.Get()) p->Spawn(Name);
}

void Music::RemoveMusic(eng::Transform* tra) {
    Music* m = Inst;
    if (!m) return;
    if (eng::ObjectPool* p = m->pool.Get()) p->Despawn(tra, m->Tra);
}

void Music::StartCutting(bool) {}

void Music::EndCutting(bool) {
    Music* m = Inst;
    if (!m || m->IsDestroy || !HasMusic() || !m->CuttingMusic) return;
    RemoveMusic(m->CuttingMusic);
    m->CuttingMusic = nullptr;
}
