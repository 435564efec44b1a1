/*
 * Gives a world record its starting values, nested records included, and instantiates its
 * conversions.
 */
#include "game/data/WorldInfo.h"

#include "game/data/RecordFields.h"

void WorldInfo::InitDefault() {
    Money = 100;
    Coin = 0;
    ItemIndex = 0;
    CurrentItemIndex = 0;
    MoneyPileNum = 0;
    InitLockAreas(5);
    GearPoss.clear();
    GearLvs.clear();
    Income.InitDefault();
    BuyGear.InitDefault();
    Speed.InitDefault();
    // Absent, not empty: WorldModel::Init creates the list only when it is absent, sized to the
    // world's item count.
    CuttingItemNum.reset();
    OrderInfo.InitDefault();
    RankRewardValue = 0;
    AIActiveTimes.assign(OpponentCount, 0.f);
    GearLvInfo.InitDefault();
    OfflineTime = 0;
    TaskInfo.InitDefault();
    IsUnlock = false;
    EarningSpeed = 0;
}

void WorldInfo::InitLockAreas(int num) {
    // A negative num would turn into a huge size, so it counts as 0.
    LockAreas.assign(num > 0 ? num : 0, false);
}

template class SaveInfo<WorldInfo>;
