/*
 * Ties a task to one event and to the slot it counts into. Init subscribes, each event goes
 * through OnValueChange to FinishOrRefresh, and a reached target runs the callback and then
 * OnFinish, which stops listening, marks the slot and asks TaskContral to release the task. The
 * listening_ flag pairs adding with removing, so Destroy and the destructor can both run.
 */
#include "game/progression/BaseTask.h"

#include "engine/core/Log.h"
#include "game/progression/TaskContral.h"
#include "game/progression/TaskItemModel.h"

BaseTask::~BaseTask() {
    StopListening();
}

void BaseTask::Init(FinishCb cb, TaskItemModel* slot) {
    onFinishCb = std::move(cb);
    Progress = slot;
    if (!listening_) {
        // TarGetEvt must be set before Init and stay the same while listening, because
        // StopListening removes the listener by its current value.
        EvtDispatcher::AddListener(TarGetEvt, {this, &BaseTask::OnValueChange});
        listening_ = true;
    }
    if (Progress && IsFinish()) {
        if (onFinishCb) onFinishCb(this);
        OnFinish();
    }
}

void BaseTask::OnFinish() {
    // Releasing may drop the controller's hold on this task; keep it alive to the end.
    std::shared_ptr<BaseTask> keep = weak_from_this().lock();
    StopListening();
    onFinishCb = nullptr;
    if (Progress) Progress->SetFinish();
    if (TaskContral::Inst) TaskContral::Inst->ReleaseTask(this);
}

void BaseTask::OnValueChange(const EvtArgs&) {
    FinishOrRefresh();
}

void BaseTask::FinishOrRefresh() {
    if (!Progress) return;
    std::shared_ptr<BaseTask> keep = weak_from_this().lock();
    // Read before finishing, since the refresh event below needs the slot number after the task
    // has been released.
    int slot = Progress->ID;
    if (IsFinish()) {
        if (onFinishCb) onFinishCb(this);
        OnFinish();
    }
    EvtDispatcher::Trigger(Events::OnRefreshTaskUI, {EvtArg(slot)});
}

void BaseTask::DoRemind() {
    eng::Log::Debug("task {} reminds", id);
}

void BaseTask::Destroy() {
    StopListening();
    onFinishCb = nullptr;
}

void BaseTask::StopListening() {
    if (!listening_) return;
    EvtDispatcher::RemoveListener(TarGetEvt, {this, &BaseTask::OnValueChange});
    listening_ = false;
}
