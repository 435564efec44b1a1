/*
 * Moves one task slot between active and sleeping, with its state kept in the saved record:
 * TimeValue is -1 while active and counts the seconds left while asleep. A claim leads from
 * SetGotReward to StartSleep, then ticks run SetTime until EndSleep draws a new type from the
 * owner and asks the task controller for a live task. sleeping_ mirrors the OnTimeChange
 * subscription, so the two must change together.
 */
#include "game/progression/TaskItemModel.h"

#include "game/core/Const.h"
#include "game/data/DataContral.h"
#include "game/progression/BaseTask.h"
#include "game/progression/TaskContral.h"
#include "game/progression/TaskModel.h"

TaskItemModel::TaskItemModel(TaskItemInfo& info, int id, int worldID, TaskModel* owner)
    : ID(id), Info(&info), WorldID(worldID), owner_(owner) {}

TaskItemModel::~TaskItemModel() {
    if (sleeping_) EvtDispatcher::RemoveListener(Events::OnTimeChange, {this, &TaskItemModel::OnTimeChange});
    if (CurrentTask) {
        CurrentTask->Destroy();
        CurrentTask->Progress = nullptr;
    }
}

void TaskItemModel::SetID(int type) {
    Info->InitDefault();
    Info->ID = type;
    Info->TimeValue = -1;
}

void TaskItemModel::SetFinish() {
    Info->isFinish = true;
    Broadcast(Events::OnTaskFinish);
}

void TaskItemModel::SetGotReward() {
    if (!CanClaim()) return;
    Info->ResetData();
    Info->TimeValue = Const::TaskSleepTime;
    // TimeValue must already hold the sleep time here, because StartSleep's broadcasts make the
    // rows redraw from it.
    StartSleep(false);
    if (owner_) owner_->AddRewardNum();
    EvtDispatcher::Trigger(Events::OnTaskGetReward);
}

void TaskItemModel::SetTime(float seconds) {
    if (!sleeping_) return;
    WorldModel* current = DataContral::CurrentWorld();
    if (!current || current->ID != WorldID) return;
    Info->TimeValue -= seconds;
    // Strictly below 0: a tick from 1 to 0 sleeps on, and the next one, to -1, wakes the slot.
    if (Info->TimeValue < 0) EndSleep();
    Broadcast(Events::OnRefreshTaskTime);
}

void TaskItemModel::StartSleep(bool isInit) {
    if (!isInit && owner_) owner_->RemoveOwnedType(Info->ID);
    Info->ID = 0;
    if (CurrentTask) {
        CurrentTask->Destroy();
        if (TaskContral::Inst) TaskContral::Inst->ReleaseTask(CurrentTask.get());
    }
    CurrentTask = nullptr;
    Broadcast(Events::OnRefreshTaskTime);
    Broadcast(Events::OnRefreshTaskUI);
    if (!sleeping_) EvtDispatcher::AddListener(Events::OnTimeChange, {this, &TaskItemModel::OnTimeChange});
    sleeping_ = true;
}

void TaskItemModel::EndSleep() {
    if (!sleeping_) return;  // awake already: a second wake-up must not draw a second type
    EvtDispatcher::RemoveListener(Events::OnTimeChange, {this, &TaskItemModel::OnTimeChange});
    sleeping_ = false;
    if (owner_) owner_->CreatTaskItem(*this, false);
    TaskContral* tc = TaskContral::Inst;
    // If no type was free the slot is not active and nothing starts. The owner check keeps another
    // world's slot out of the running scene.
    if (tc && IsActive() && (!owner_ || tc->TaskModel == owner_)) tc->StartTask(*this);
    Broadcast(Events::OnRefreshTaskTime);
    Broadcast(Events::OnRefreshTaskUI);
}

void TaskItemModel::Broadcast(Events evt) const {
    EvtDispatcher::Trigger(evt, {EvtArg(ID)});
}
