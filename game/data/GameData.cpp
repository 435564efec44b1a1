/*
 * Zeroes the global record and instantiates its shared save code.
 */
#include "game/data/GameData.h"

#include "game/data/RecordFields.h"

void GameData::InitDefault() {
    GameTime = 0;
    LatestTime = 0;
}

template class SaveInfo<GameData>;
