/*
 * Runs the tasks of the current world's slots. Awake picks up the world's task model and copies
 * the task type table, Init then starts a task for each active slot, and OnDestroy ends them all.
 * A running task is shared between its slot and the list here, which is what lets the whole set be
 * stopped at once.
 */
#include "game/progression/TaskContral.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/progression/AddMoneyTask.h"
#include "game/progression/AddNumTask.h"
#include "game/progression/BaseTask.h"
#include "game/progression/TaskItemModel.h"
#include "game/progression/TaskModel.h"

COG_COMPONENT(TaskContral) {}

TaskContral* TaskContral::Inst = nullptr;

TaskContral::TaskContral() = default;
TaskContral::~TaskContral() = default;

void TaskContral::Awake() {
    Inst = this;
    WorldModel* world = DataContral::CurrentWorld();
    TaskModel = world ? world->TaskModel.get() : nullptr;
    TaskTypeDatas.clear();
    if (const GameConfigurations* cfg = DataContral::ExcleData.get())
        TaskTypeDatas.assign(cfg->m_tasktypedata().begin(), cfg->m_tasktypedata().end());
}

void TaskContral::OnDestroy() {
    // Whoever leaves the scene, its tasks must stop counting before the next scene starts its own.
    CleanAllTask();
    // A newer instance may already have taken over Inst; it must not be cleared then.
    if (Inst == this) Inst = nullptr;
}

void TaskContral::Init() {
    // Tries again for the case that no world was available when Awake ran.
    if (!TaskModel) {
        WorldModel* world = DataContral::CurrentWorld();
        TaskModel = world ? world->TaskModel.get() : nullptr;
    }
    if (!TaskModel) return;
    for (auto& slot : TaskModel->TaskItemModels)
        if (slot->IsActive()) StartTask(*slot);
}

void TaskContral::StartTask(TaskItemModel& slot) {
    // The local copy keeps the old task alive while it is dropped from the list and replaced in
    // the slot.
    if (std::shared_ptr<BaseTask> old = slot.CurrentTask) {
        old->Destroy();
        ReleaseTask(old.get());
    }
    std::shared_ptr<BaseTask> task = CreateNewTaskById(slot.Info->ID);
    slot.CurrentTask = task;
    // Comes last: by now the task has its event and target and is already the slot's current one.
    task->Init(nullptr, &slot);
}

std::shared_ptr<BaseTask> TaskContral::CreateNewTaskById(int type) {
    // What types 1 to 6 count; any other type listens to nothing and never finishes.
    static constexpr Events kCounts[] = {Events::OnClickAccelerate, Events::OnMoneyChange,
                                         Events::OnOrderFinish,     Events::OnFinishRewardVideo,
                                         Events::OnUpIncome,        Events::OnUpSpeed};
    bool counting = type >= 1 && type <= 6;
    std::shared_ptr<BaseTask> task;
    if (type == 2)
        task = std::make_shared<AddMoneyTask>();
    else if (counting)
        task = std::make_shared<AddNumTask>();
    else
        task = std::make_shared<BaseTask>();
    // Type 4, for example, takes entry 3, OnFinishRewardVideo.
    Events evt = counting ? kCounts[type - 1] : Events::None;
    task->id = type;
    task->TarGetEvt = evt;
    task->taskTypeData = GetTaskTypeDataById(type);
    task->targetValue = task->taskTypeData.targetvalue();
    BaseTasks.push_back(task);
    return task;
}

const TaskTypeData& TaskContral::GetTaskTypeDataById(int type) const {
    // Row order stands in for the id: type 1 is row 0. Out-of-range types get the shared default
    // message, so the result is never a dangling reference.
    if (type < 1 || type > static_cast<int>(TaskTypeDatas.size())) return TaskTypeData::default_instance();
    return TaskTypeDatas[static_cast<size_t>(type - 1)];
}

void TaskContral::ReleaseTask(BaseTask* task) {
    auto it =
        std::find_if(BaseTasks.begin(), BaseTasks.end(), [task](const auto& t) { return t.get() == task; });
    // A task that is no longer listed is ignored.
    if (it != BaseTasks.end()) BaseTasks.erase(it);
}

void TaskContral::CleanAllTask() {
    // Newest first. Destroy must not add to or release from the list while it is being walked.
    for (auto it = BaseTasks.rbegin(); it != BaseTasks.rend(); ++it) (*it)->Destroy();
    BaseTasks.clear();
}

const char* TaskContral::ClaimLabel(int type) {
    static const char* const kLabels[] = {"clickaccelerate",  "moneytasks",    "completeorders", "bonusads",
                                          "upgradefurniture", "upgradeprofit", "upgradespeed"};
    // Type 7 has a label although it counts no event; other types outside 1 to 7 get an empty
    // text, not null.
    return type >= 1 && type <= 7 ? kLabels[type - 1] : "";
}
