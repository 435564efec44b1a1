/*
 * Applies one world's rules to its saved record. Init binds the record, the item and order models
 * and the task model, so it must run before the other methods, and the record must stay alive as
 * long as they are used. Item rows are copied from the tables at Init, while speed rows are looked
 * up on each call.
 */
#include "game/data/WorldModel.h"

#include <algorithm>

#include "game/core/Const.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/platform/SDKManager.h"

WorldModel::WorldModel() = default;
WorldModel::~WorldModel() = default;

void WorldModel::Init(int id, WorldInfo& info, int itemNum) {
    ID = id;
    Info = &info;
    Income.Init(1, info.Income, {10, 30, 80});
    BuyGear.Init(2, info.BuyGear, {50, 200, 350, 9999});
    Speed.Init(3, info.Speed, {10, 30, 80});
    Order = std::make_unique<OrderModel>(info.OrderInfo, *this);
    TaskModel = std::make_unique<::TaskModel>(info.TaskInfo, ID);
    // A list loaded from a save keeps its length, even if shorter than itemNum; AddCuttingItemNum
    // grows it on demand.
    if (!info.CuttingItemNum)
        info.CuttingItemNum = std::vector<int>(static_cast<size_t>(std::max(itemNum, 0)), 0);
    // Cleared first so that a repeated Init does not double the rows. Table order is kept, and
    // ItemIndex indexes this list.
    NewItemData.clear();
    if (const GameConfigurations* cfg = DataContral::ExcleData.get())
        for (const ::NewItemData& row : cfg->m_newitemdata())
            if (row.worldid() == ID) NewItemData.push_back(row);
}

bool WorldModel::CanUnlockNewItem() const {
    int next = Info->ItemIndex + 1;
    // With 4 rows and ItemIndex 3, next is 4 and nothing is left to unlock. ItemIndex has no
    // stored range, so a negative one is turned away too.
    if (next < 1 || next >= static_cast<int>(NewItemData.size())) return false;
    const ::NewItemData& item = NewItemData[static_cast<size_t>(next)];
    return item.unlockcoin() <= Info->Coin && item.unlockmoney() <= Info->Money;
}

void WorldModel::AddCuttingItemNum() {
    int index = Info->CurrentItemIndex;
    if (index < 0) return;
    std::vector<int>& counts = Info->CuttingItemNum ? *Info->CuttingItemNum : Info->CuttingItemNum.emplace();
    // A save made with fewer kinds than the world now has grows instead of overflowing.
    if (static_cast<size_t>(index) >= counts.size()) counts.resize(static_cast<size_t>(index) + 1, 0);
    int c = counts[static_cast<size_t>(index)] + 1;
    counts[static_cast<size_t>(index)] = c;
    // Reports at 50, 100, 150 and so on; index 0 is sent as "Item1". Without an SDKManager the
    // count is still kept.
    if (c % 50 == 0 && SDKManager::Inst)
        SDKManager::Inst->SendEvent(Const::E_Cutting, "Item" + std::to_string(index + 1), std::to_string(c),
                                    true);
}

const SpeedData& WorldModel::CurrentSpeedData() const {
    // This also guards the clamp below, whose upper bound would be -1 for an empty table.
    if (!DataContral::ExcleData || DataContral::ExcleData->m_speeddata().empty())
        return SpeedData::default_instance();
    const auto& rows = DataContral::ExcleData->m_speeddata();
    // With 10 rows, level 12 gives row 9. The reference points into the loaded tables, so it must
    // not be kept beyond them.
    return rows.Get(std::clamp(Speed.LV(), 0, rows.size() - 1));
}

float WorldModel::GetItemUnlockProgress() const {
    if (NewItemData.empty()) return 0;
    // ItemIndex 1 of 4 items gives 0.5, as the first item counts as unlocked.
    return static_cast<float>(Info->ItemIndex + 1) / static_cast<float>(NewItemData.size());
}

bool WorldModel::CanRewardTask() const {
    return TaskModel && TaskModel->CanReward();
}
