#include "game/data/GameData.h"

void GameData::InitDefault() {
    GameTime = 0;
    LatestTime = 0;
}
