#pragma once
// One upgradable item of a world (income, gear purchase, speed): a level that rises one step per
// purchase inside ranks, each rank opened by an advancement. Prices and effects come from the
// item's curve, row = level.
#include <string>
#include <vector>

#include "game/data/BaseItemInfo.h"

class BaseItemModel {
  public:
    int ID = 0;                    // 1 income, 2 gear purchase, 3 speed
    std::vector<int> MaxList;      // highest level of each rank, ascending
    BaseItemInfo* Info = nullptr;  // inside the world record: changes are saved with it

    void Init(int id, BaseItemInfo& info, std::vector<int> maxlist);

    int LV() const { return Info->Lv; }
    void SetLV(int lv) { Info->Lv = lv; }
    int Rank() const { return Info->Rank; }
    int MaxLv() const;  // MaxList[Rank]
    bool IsMax() const;
    float Value() const;    // the curve's Value at row Lv; 1 for an unknown id
    float Consume() const;  // price of the next level; 1 for an unknown id
    std::string ValueStr() const;
    bool CanUp() const;  // Consume <= the current world's money
    // One level up within the rank (the caller pays first); raises OnUpIncome / OnUpSpeed.
    void AddLV();
    float Progress() const;  // fill of the current rank's bar, 1 when full
    bool CanAdvanced() const;
    void Advanced();
};
