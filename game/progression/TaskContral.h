#pragma once
// The world scene's task controller: runs the live tasks of the current world's active slots from
// the moment the scene is ready (Init, called by the factory controller) until the scene is left.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/config/GameConfigurationsFwd.h"

class BaseTask;
class TaskItemModel;
class TaskModel;

class TaskContral : public eng::Component {
  public:
    static TaskContral* Inst;  // set when the component is created

    // Out of line: the rows' type is complete only in the source.
    TaskContral();
    ~TaskContral() override;

    ::TaskModel* TaskModel = nullptr;  // the current world's, taken when created
    std::vector<TaskTypeData> TaskTypeDatas;
    std::vector<std::shared_ptr<BaseTask>> BaseTasks;  // live tasks (finished ones are released)

    // Starts a live task for every active slot, in slot order. Running it again replaces the
    // slots' live tasks rather than adding second ones.
    void Init();
    // The slot's live task for its type (any live task it had before is destroyed first).
    void StartTask(TaskItemModel& slot);
    // The live task for a type, kept in BaseTasks: types 1, 3 to 6 count events, 2 counts money,
    // any other type never finishes.
    std::shared_ptr<BaseTask> CreateNewTaskById(int type);
    // The table row of a type; an empty row for a type outside the table.
    const TaskTypeData& GetTaskTypeDataById(int type) const;
    void ReleaseTask(BaseTask* task);
    // Destroys every live task, last first (leaving the world scene).
    void CleanAllTask();

    // The analytics word of a claimed type ("clickaccelerate" ...); empty for a type without one.
    static const char* ClaimLabel(int type);

    void Awake() override;
    void OnDestroy() override;
};
