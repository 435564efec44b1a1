#pragma once
// A save written into a data dir before the game boots there: the new-game records, changed by
// `prepare`, stored under their keys the way the game stores them.
#include <functional>
#include <string>

#include "engine/core/Json.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"

namespace cog::test {

inline void WriteSave(const std::string& dataDir, const std::function<void(PlayerInfo&)>& prepare) {
    PlayerInfo player;
    player.InitDefault();
    // No tutorial is due: the scenario plays the board, not the first-start guide.
    player.ShowNewPlayerTutorial = player.ShowHomeTutorial = player.ShowOrderTutorial = false;
    if (prepare) prepare(player);
    GameData game;
    game.InitDefault();
    eng::KeyValueStore store(eng::KeyValueStore::FileIn(dataDir));
    store.Set("PlayerInfo", player.ToJson());
    store.Set("GameData", game.ToJson());
}

}  // namespace cog::test
