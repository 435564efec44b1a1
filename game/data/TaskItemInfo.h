#pragma once
// One task slot. TimeValue: -1 holds an active task, 0 needs a task, above 0 seconds of sleep left.
#include "game/data/SaveInfo.h"

class TaskItemInfo : public SaveInfo<TaskItemInfo> {
  public:
    int ID = 0;  // the task type; 0 while sleeping
    float progress = 0;
    bool isFinish = false;
    bool gotReward = false;
    float TargetValue = 0;
    float TimeValue = 0;

    void InitDefault() override;
    void SetID(int id) { ID = id; }
    // Clears progress, isFinish, gotReward and TargetValue; keeps ID and TimeValue.
    void ResetData();

    static constexpr auto Fields() {
        using SaveFields::F;
        return std::tuple{F("ID", &TaskItemInfo::ID),
                          F("progress", &TaskItemInfo::progress),
                          F("isFinish", &TaskItemInfo::isFinish),
                          F("gotReward", &TaskItemInfo::gotReward),
                          F("TargetValue", &TaskItemInfo::TargetValue),
                          F("TimeValue", &TaskItemInfo::TimeValue)};
    }
};
