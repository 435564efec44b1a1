#pragma once
// A world's task slots.
#include <vector>

#include "game/data/SaveInfo.h"
#include "game/data/TaskItemInfo.h"

class TaskInfo : public SaveInfo<TaskInfo> {
  public:
    int FinishTaskGroupNum = 0;  // tasks claimed since the last group reward
    std::vector<TaskItemInfo> TaskItems;

    void InitDefault() override;
    static constexpr auto Fields() {
        using SaveFields::F;
        return std::tuple{F("FinishTaskGroupNum", &TaskInfo::FinishTaskGroupNum),
                          F("TaskItems", &TaskInfo::TaskItems)};
    }
};
