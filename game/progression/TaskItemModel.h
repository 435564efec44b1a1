#pragma once
// One task slot of a world: its record, its live task while a world scene runs it, and the sleep
// timer after a claim. The slot number (1 up) is the argument of the slot's events.
#include <memory>

#include "game/core/EvtDispatcher.h"
#include "game/data/TaskItemInfo.h"

class BaseTask;
class TaskModel;

class TaskItemModel {
  public:
    // info lives in the world record and must outlive the slot; owner is the world's task model.
    TaskItemModel(TaskItemInfo& info, int id, int worldID, TaskModel* owner = nullptr);
    ~TaskItemModel();
    TaskItemModel(const TaskItemModel&) = delete;
    TaskItemModel& operator=(const TaskItemModel&) = delete;

    int ID = 0;  // slot number, 1 up
    TaskItemInfo* Info = nullptr;
    std::shared_ptr<BaseTask> CurrentTask;  // the live (or finished, unclaimed) task; null otherwise
    int WorldID = 0;

    float TargetValue() const { return Info->TargetValue; }
    void TargetValue(float v) { Info->TargetValue = v; }
    int TaskID() const { return Info->ID; }
    void TaskID(int v) { Info->ID = v; }

    // Resets the record, then holds `type` as an active task (TimeValue -1).
    void SetID(int type);
    float GetProgress() const { return Info->progress; }
    void SetProgress(float v) { Info->progress = v; }
    bool IsFinish() const { return Info->isFinish; }
    bool HasGotReward() const { return Info->gotReward; }
    // Marks the task reached; broadcasts OnTaskFinish.
    void SetFinish();
    // The claim: the slot sleeps Const::TaskSleepTime seconds, the group meter rises, and
    // OnTaskGetReward is broadcast. Only a finished active task can be claimed.
    void SetGotReward();
    // Runs the sleep timer down by `seconds` (current world only); below 0 the slot wakes.
    void SetTime(float seconds);
    // Drops the task (freeing its type unless isInit) and starts the one-second countdown.
    void StartSleep(bool isInit);
    // Wakes a sleeping slot with a new free type (and its live task when a world scene runs).
    void EndSleep();
    void OnTimeChange(const EvtArgs&) { SetTime(1); }

    bool IsActive() const { return Info->TimeValue == -1; }
    bool IsSleeping() const { return sleeping_; }
    // Finished and waiting to be claimed.
    bool CanClaim() const { return IsActive() && Info->isFinish; }
    TaskModel* Owner() const { return owner_; }

  private:
    void Broadcast(Events evt) const;
    TaskModel* owner_ = nullptr;
    bool sleeping_ = false;  // subscribed to the tick
};
