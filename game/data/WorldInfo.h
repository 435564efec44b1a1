#pragma once
// Everything saved for one world.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/BaseItemInfo.h"
#include "game/data/Currency.h"
#include "game/data/GearLvInfo.h"
#include "game/data/OrderInfo.h"
#include "game/data/SaveInfo.h"
#include "game/data/TaskInfo.h"

class WorldInfo : public SaveInfo<WorldInfo> {
  public:
    float Money = 0;
    float Coin = 0;
    int ItemIndex = 0;         // highest unlocked processed item
    int CurrentItemIndex = 0;  // the item the machine processes
    int MoneyPileNum = 0;
    std::vector<bool> LockAreas;  // per lock area: unlocked
    std::vector<eng::Vec3> GearPoss;
    std::vector<int> GearLvs;  // index-aligned with GearPoss
    BaseItemInfo Income;
    BaseItemInfo BuyGear;
    BaseItemInfo Speed;
    std::optional<std::vector<int>> CuttingItemNum;  // processed count per item kind; absent by default
    ::OrderInfo OrderInfo;
    int RankRewardValue = 0;
    std::vector<float> AIActiveTimes;  // run time of each simulated opponent
    ::GearLvInfo GearLvInfo;
    int64_t OfflineTime = 0;  // last-seen moment as a packed local date; 0 = never
    ::TaskInfo TaskInfo;
    bool IsUnlock = false;
    float EarningSpeed = 0;  // money per minute at the last computation

    // Run times a new world record starts with; the leaderboard fits the list to its table once
    // the world is played. Only the record-load fuzzer makes it smaller (cheaper saves).
    static inline int OpponentCount = 999;

    void InitDefault() override;
    // Empties LockAreas and appends num locked entries.
    void InitLockAreas(int num);

    static constexpr auto Fields() {
        using SaveFields::F;
        using W = WorldInfo;
        return std::tuple{F("Money", &W::Money, 0, Currency::MaxMoney),
                          F("Coin", &W::Coin, 0, Currency::MaxMoney),
                          F("ItemIndex", &W::ItemIndex),
                          F("CurrentItemIndex", &W::CurrentItemIndex),
                          F("MoneyPileNum", &W::MoneyPileNum),
                          F("LockAreas", &W::LockAreas),
                          F("GearPoss", &W::GearPoss),
                          F("GearLvs", &W::GearLvs),
                          F("Income", &W::Income),
                          F("BuyGear", &W::BuyGear),
                          F("Speed", &W::Speed),
                          F("CuttingItemNum", &W::CuttingItemNum),
                          F("OrderInfo", &W::OrderInfo),
                          F("RankRewardValue", &W::RankRewardValue),
                          F("AIActiveTimes", &W::AIActiveTimes),
                          F("GearLvInfo", &W::GearLvInfo),
                          F("OfflineTime", &W::OfflineTime),
                          F("TaskInfo", &W::TaskInfo),
                          F("IsUnlock", &W::IsUnlock),
                          F("EarningSpeed", &W::EarningSpeed)};
    }
};
