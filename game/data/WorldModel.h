#pragma once
// What belongs to one world: its record, its three upgradable items, its orders, its missions and
// its processable items.
#include <memory>
#include <vector>

#include "game/data/BaseItemModel.h"
#include "game/data/WorldInfo.h"
#include "game/data/config/GameConfigurationsFwd.h"
#include "game/progression/OrderModel.h"
#include "game/progression/TaskModel.h"

class WorldModel {
  public:
    // Out of line: the rows' type is complete only in the source.
    WorldModel();
    ~WorldModel();
    WorldModel(const WorldModel&) = delete;
    WorldModel& operator=(const WorldModel&) = delete;

    WorldInfo* Info = nullptr;
    int ID = 0;  // 1-based
    BaseItemModel Income;
    BaseItemModel BuyGear;
    BaseItemModel Speed;
    std::unique_ptr<OrderModel> Order;       // the world's orders
    std::unique_ptr<::TaskModel> TaskModel;  // the world's missions
    std::vector<::NewItemData> NewItemData;  // this world's items, in unlock order

    // itemNum: the length of a new CuttingItemNum list.
    void Init(int id, WorldInfo& info, int itemNum);

    bool CanUnlockNewItem() const;
    // Counts one processed item of the current kind; every 50th sends an analytics event.
    void AddCuttingItemNum();
    // Row Speed.LV of the speed curve (the last row past its end; an all-zero row without tables).
    const SpeedData& CurrentSpeedData() const;
    float GetItemUnlockProgress() const;  // (ItemIndex + 1) / number of items
    // A mission reward waits: the group reward, or a finished task not yet claimed.
    bool CanRewardTask() const;
};
