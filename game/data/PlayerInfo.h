#pragma once
// The player record (key "PlayerInfo"): the worlds, the tutorials still due, the currencies shared
// by all worlds, the settings and both homes.
#include <vector>

#include "game/data/BaseItemInfo.h"
#include "game/data/Currency.h"
#include "game/data/SaveInfo.h"
#include "game/data/WorldInfo.h"

class PlayerInfo : public SaveInfo<PlayerInfo> {
  public:
    int CurrentWorldId = 0;             // 1-based
    std::vector<WorldInfo> WorldInfos;  // world n at position n - 1
    bool ShowNewPlayerTutorial = false;
    bool ShowHomeTutorial = false;
    bool ShowOrderTutorial = false;
    int Diamonds = 0;
    double Score = 0;  // all money ever earned
    int WallsLV = 0;   // old home levels (the level itself)
    int FloorsLV = 0;
    int FurnituresLV = 0;
    bool IsFristOrder = false;
    bool HasMusic = false;
    bool HasVibrations = false;
    BaseItemInfo Walls;  // new home levels (Lv = level - 1)
    BaseItemInfo Floors;
    BaseItemInfo Furnitures;
    int NewHomeTime = 0;  // seconds on the new home's income timer, 0..300
    float NewHomeMoney = 0;

    void InitDefault() override;

    static constexpr auto Fields() {
        using SaveFields::F;
        using P = PlayerInfo;
        return std::tuple{F("CurrentWorldId", &P::CurrentWorldId),
                          F("WorldInfos", &P::WorldInfos),
                          F("ShowNewPlayerTutorial", &P::ShowNewPlayerTutorial),
                          F("ShowHomeTutorial", &P::ShowHomeTutorial),
                          F("ShowOrderTutorial", &P::ShowOrderTutorial),
                          F("Diamonds", &P::Diamonds, 0, Currency::MaxDiamonds),
                          F("Score", &P::Score, 0, Currency::MaxScore),
                          F("WallsLV", &P::WallsLV),
                          F("FloorsLV", &P::FloorsLV),
                          F("FurnituresLV", &P::FurnituresLV),
                          F("IsFristOrder", &P::IsFristOrder),
                          F("HasMusic", &P::HasMusic),
                          F("HasVibrations", &P::HasVibrations),
                          F("Walls", &P::Walls),
                          F("Floors", &P::Floors),
                          F("Furnitures", &P::Furnitures),
                          F("NewHomeTime", &P::NewHomeTime, 0, 300),
                          F("NewHomeMoney", &P::NewHomeMoney, 0, Currency::MaxMoney)};
    }
};
