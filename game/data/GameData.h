#pragma once
// The global record (key "GameData").
#include <climits>
#include <cstdint>

#include "game/data/SaveInfo.h"

class GameData : public SaveInfo<GameData> {
  public:
    int GameTime = 0;        // seconds of play
    int64_t LatestTime = 0;  // the latest wall-clock moment the game has seen, Unix seconds; 0 = none

    void InitDefault() override;
    static constexpr auto Fields() {
        return std::tuple{SaveFields::F("GameTime", &GameData::GameTime, 0, INT_MAX),
                          SaveFields::F("LatestTime", &GameData::LatestTime)};
    }
};
