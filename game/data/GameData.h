#pragma once
// The global record (key "GameData").
#include "game/data/SaveInfo.h"

class GameData : public SaveInfo<GameData> {
  public:
    int GameTime = 0;  // seconds of play

    void InitDefault() override;
    static constexpr auto Fields() { return std::tuple{SaveFields::F("GameTime", &GameData::GameTime)}; }
};
