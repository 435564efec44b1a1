// The dump section "tasks": the current world's group meter and its slots. A slot's "id" is its
// task type (0 while it sleeps), "sleep" its seconds of sleep left (-1 while it holds a task).
#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"
#include "game/progression/BaseTask.h"
#include "game/progression/TaskContral.h"
#include "game/progression/TaskModel.h"

namespace cog::app {
namespace {

// The slot's target: its live task's, else what the task would count to (the money task's saved
// target, the row's otherwise); 0 while sleeping.
float Target(const TaskModel& m, const TaskItemModel& slot) {
    if (!slot.IsActive()) return 0;
    if (slot.CurrentTask) return slot.CurrentTask->GetTargetValue();
    if (slot.Info->ID == 2) return slot.TargetValue();
    const TaskTypeData* row = m.GetRow(slot.Info->ID);
    return row ? row->targetvalue() : 0.f;
}

[[maybe_unused]] const bool registered = [] {
    Application::AddDumpSection("tasks", [](Application&) -> eng::Json {
        WorldModel* world = DataContral::CurrentWorld();
        if (!world || !world->TaskModel) return nullptr;
        const TaskModel& m = *world->TaskModel;
        eng::Json slots = eng::Json::array();
        for (const auto& s : m.TaskItemModels) {
            const TaskItemInfo& i = *s->Info;
            slots.push_back({{"id", i.ID},
                             {"progress", i.progress},
                             {"target", Target(m, *s)},
                             {"finished", i.isFinish},
                             {"sleep", s->IsActive() ? -1.f : i.TimeValue}});
        }
        return {{"group", m.Info->FinishTaskGroupNum},
                {"slots", std::move(slots)},
                {"live",
                 TaskContral::Inst ? eng::Json(TaskContral::Inst->BaseTasks.size()) : eng::Json(nullptr)}};
    });
    return true;
}();

}  // namespace
}  // namespace cog::app
