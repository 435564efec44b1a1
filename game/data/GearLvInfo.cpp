/*
 * Starts merging at level 1, with HasGetReward already set.
 */
#include "game/data/GearLvInfo.h"

#include "game/data/RecordFields.h"

void GearLvInfo::InitDefault() {
    MergeLV = 1;
    MergeRewardLV = 1;
    HasGetReward = true;
}

template class SaveInfo<GearLvInfo>;
