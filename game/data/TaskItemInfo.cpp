/*
 * Resets one task slot to ID 0 and TimeValue 0, the state that needs a task, and instantiates the
 * record's conversions.
 */
#include "game/data/TaskItemInfo.h"

#include "game/data/RecordFields.h"

void TaskItemInfo::InitDefault() {
    ID = 0;
    TimeValue = 0;
    ResetData();
}

void TaskItemInfo::ResetData() {
    progress = 0;
    isFinish = false;
    gotReward = false;
    TargetValue = 0;
}

template class SaveInfo<TaskItemInfo>;
