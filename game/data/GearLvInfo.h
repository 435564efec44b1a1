#pragma once
// The merge record of a world.
#include "game/data/SaveInfo.h"

class GearLvInfo : public SaveInfo<GearLvInfo> {
  public:
    int MergeLV = 0;        // highest merge level reached
    int MergeRewardLV = 0;  // level whose merge reward was last offered
    bool HasGetReward = false;

    void InitDefault() override;
    static constexpr auto Fields() {
        using SaveFields::F;
        return std::tuple{F("MergeLV", &GearLvInfo::MergeLV), F("MergeRewardLV", &GearLvInfo::MergeRewardLV),
                          F("HasGetReward", &GearLvInfo::HasGetReward)};
    }
};
