#pragma once
// A live task: listens to one event of the bus and counts it into its slot. The base class never
// finishes (types without a class of their own). Created and released by the world scene's
// TaskContral; the slot keeps a finished task until it is claimed.
#include <functional>
#include <memory>
#include <string>

#include "game/core/EvtDispatcher.h"
#include "game/data/config/GameConfigurations.pb.h"

class TaskItemModel;

class BaseTask : public std::enable_shared_from_this<BaseTask> {
  public:
    using FinishCb = std::function<void(BaseTask*)>;

    BaseTask() = default;
    BaseTask(const BaseTask&) = delete;
    BaseTask& operator=(const BaseTask&) = delete;
    virtual ~BaseTask();

    int id = 0;                         // the task type
    float targetValue = 0;              // the row's TargetValue
    FinishCb onFinishCb;                // the game always passes none
    TaskItemModel* Progress = nullptr;  // the slot counted into
    TaskTypeData taskTypeData;          // the type's row (empty for a type outside the table)
    Events TarGetEvt = Events::None;

    // The start operation: keeps cb and the slot, listens to TarGetEvt, and finishes at once when
    // the slot's saved progress already reaches the target.
    virtual void Init(FinishCb cb, TaskItemModel* slot);
    virtual std::string GetInfoTxt() { return {}; }
    virtual bool IsFinish() { return false; }
    virtual void OnFinish();
    virtual float GetProgress() { return 0; }  // 0..1 for the bar
    virtual std::string GetPercentage() { return "0/0"; }
    virtual float GetCurrentValue() { return 0; }
    virtual float GetTargetValue() { return targetValue; }
    // The event's arguments. The base step: finish when reached, then refresh the slot's row.
    virtual void OnValueChange(const EvtArgs& args);
    virtual void DoRemind();

    float RewardNum() const { return static_cast<float>(taskTypeData.rewardvalue()); }
    // Stops listening: a destroyed task counts nothing more (it still answers for its slot).
    void Destroy();
    bool IsListening() const { return listening_; }

  protected:
    // Finishes when IsFinish() holds, then broadcasts OnRefreshTaskUI with the slot number.
    void FinishOrRefresh();
    void StopListening();

  private:
    bool listening_ = false;
};
