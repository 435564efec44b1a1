#include "game/data/GearLvInfo.h"

void GearLvInfo::InitDefault() {
    MergeLV = 1;
    MergeRewardLV = 1;
    HasGetReward = true;
}
