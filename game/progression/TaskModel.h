#pragma once
// A world's missions: Const::TaskNum slots, each holding a distinct task type or sleeping after a
// claim, and the group meter (claims since the last group reward). Built with the world's model
// at load and alive for the whole run; the sleep timers run only while the world is current.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/TaskInfo.h"
#include "game/data/config/GameConfigurationsFwd.h"
#include "game/progression/TaskItemModel.h"

class TaskModel {
  public:
    // Builds the slots on info (which must outlive the model): fresh slots draw a type, sleeping
    // ones resume their timer. A saved type outside the task table is drawn again.
    TaskModel(TaskInfo& info, int worldID);
    ~TaskModel();
    TaskModel(const TaskModel&) = delete;
    TaskModel& operator=(const TaskModel&) = delete;

    TaskInfo* Info = nullptr;
    std::vector<TaskTypeData> TaskTypeDatas;                     // copy of the configuration's task table
    std::vector<std::unique_ptr<TaskItemModel>> TaskItemModels;  // slot order
    std::vector<int> OwnedType;  // types held by active slots, one slot per type
    int WorldID = 0;

    // Gives the slot a new free type; with none free the slot stays fresh (TimeValue 0).
    void CreatTaskItem(TaskItemModel& slot, bool isInit);
    // A type drawn uniformly among those not owned, now owned; 0 when every type is owned.
    int GetNewTaskID(bool isInit);
    void RemoveOwnedType(int type);  // one occurrence
    void AddRewardNum();
    // Pays the group reward: Const::TaskRewardNum diamonds (twice that when isAD) flying from pos,
    // resets the meter and broadcasts OnTaskGetReward.
    void GetReward(bool isAD, eng::Vec3 pos);
    // Advances every sleeping slot by the seconds spent away; time that ran backwards is ignored.
    void SetOfflineTime(int seconds);

    // The group reward can be collected (more than three claims).
    bool CanGetGroupReward() const { return Info->FinishTaskGroupNum > 3; }
    // Something to collect: the group reward, or a finished active task.
    bool CanReward() const;
    bool IsTypeInTable(int type) const;
    // The table row of a type; null outside the table.
    const TaskTypeData* GetRow(int type) const;

    // Credits `num` diamonds through the main panel's fly-in from pos (nothing without a main panel).
    static void ShowDiamonds(eng::Vec3 pos, double num);
};
