/*
 * Sets up a world's task slots from its saved record and draws task types that no other active
 * slot holds. OwnedType is the shared ledger: the constructor fills it from the saved slots,
 * GetNewTaskID adds each drawn type, and a slot going to sleep gives its type back through
 * RemoveOwnedType. Claims raise the group meter in the record, and GetReward empties it and pays
 * out.
 */
#include "game/progression/TaskModel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

TaskModel::TaskModel(TaskInfo& info, int worldID) : Info(&info), WorldID(worldID) {
    if (const GameConfigurations* cfg = DataContral::ExcleData.get())
        TaskTypeDatas.assign(cfg->m_tasktypedata().begin(), cfg->m_tasktypedata().end());
    // A record cut short (or never filled) gets the missing slots as fresh ones.
    while (Info->TaskItems.size() < static_cast<size_t>(Const::TaskNum)) {
        TaskItemInfo fresh;
        fresh.InitDefault();
        Info->TaskItems.push_back(fresh);
    }
    // Each slot keeps a pointer to its record, so the list is brought to full size above and must
    // not grow from here on.
    for (int n = 1; n <= Const::TaskNum; ++n) {
        TaskItemInfo& record = Info->TaskItems[static_cast<size_t>(n - 1)];
        TaskItemModels.push_back(std::make_unique<TaskItemModel>(record, n, WorldID, this));
        if (record.TimeValue == -1 && !IsTypeInTable(record.ID)) {
            // Nothing can show or finish a type the table does not have: the slot starts over.
            eng::Log::Error("task slot {} of world {} holds type {} outside the task table", n, WorldID,
                            record.ID);
            record.InitDefault();
        }
        if (record.ID != 0) OwnedType.push_back(record.ID);
    }
    // Draws only once every held type is known, so a slot drawing again cannot take a later one's.
    for (auto& slot : TaskItemModels) {
        // The saved TimeValue picks the case: 0 is a fresh slot and draws a type, -1 is an active
        // task kept as it is, and anything else, such as 120 seconds left, goes back to sleep.
        float state = slot->Info->TimeValue;
        if (state == 0)
            CreatTaskItem(*slot, true);
        else if (state != -1)
            slot->StartSleep(true);
    }
}

TaskModel::~TaskModel() = default;

bool TaskModel::IsTypeInTable(int type) const {
    return type >= 1 && type <= static_cast<int>(TaskTypeDatas.size());
}

const TaskTypeData* TaskModel::GetRow(int type) const {
    // Types count from 1 and rows from 0, so type 3 is row 2.
    return IsTypeInTable(type) ? &TaskTypeDatas[static_cast<size_t>(type - 1)] : nullptr;
}

void TaskModel::CreatTaskItem(TaskItemModel& slot, bool isInit) {
    int type = GetNewTaskID(isInit);
    if (type == 0) {
        eng::Log::Error("world {}: no free task type for slot {}", WorldID, slot.ID);
        slot.Info->InitDefault();
        return;
    }
    slot.SetID(type);
}

int TaskModel::GetNewTaskID(bool) {
    std::vector<int> free;
    for (int t = 1; t <= static_cast<int>(TaskTypeDatas.size()); ++t)
        if (std::find(OwnedType.begin(), OwnedType.end(), t) == OwnedType.end()) free.push_back(t);
    if (free.empty()) return 0;
    eng::Random& rng = eng::Random::Of(eng::Engine::Current());
    // With six types and 2 and 5 owned, free holds 1, 3, 4, 6, and a drawn index of 2 gives type
    // 4.
    int t = free[static_cast<size_t>(rng.Range(0, static_cast<int>(free.size())))];
    OwnedType.push_back(t);
    return t;
}

void TaskModel::RemoveOwnedType(int type) {
    auto it = std::find(OwnedType.begin(), OwnedType.end(), type);
    if (it != OwnedType.end()) OwnedType.erase(it);
}

void TaskModel::AddRewardNum() {
    Info->FinishTaskGroupNum += 1;
}

void TaskModel::GetReward(bool isAD, eng::Vec3 pos) {
    // The meter is emptied before the event goes out, so a listener that redraws on it already
    // sees 0.
    Info->FinishTaskGroupNum = 0;
    ShowDiamonds(pos, static_cast<double>(Const::TaskRewardNum) * (isAD ? 2 : 1));
    EvtDispatcher::Trigger(Events::OnTaskGetReward);
}

void TaskModel::SetOfflineTime(int seconds) {
    if (seconds <= 0) return;
    // SetTime checks the current world itself, so slots of another world lose no time here. With
    // 100 seconds left and 300 spent away, a slot drops to -200 and wakes at once.
    for (auto& slot : TaskItemModels)
        if (slot->IsSleeping()) slot->SetTime(static_cast<float>(seconds));
}

bool TaskModel::CanReward() const {
    if (CanGetGroupReward()) return true;
    for (const auto& slot : TaskItemModels)
        if (slot->CanClaim()) return true;
    return false;
}

void TaskModel::ShowDiamonds(eng::Vec3 pos, double num) {
    MainPanel* panel = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
    if (!panel) return;
    panel->ShowDiamonds(pos, num);  // credited at the end of the fly-in
}
