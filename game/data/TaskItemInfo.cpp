#include "game/data/TaskItemInfo.h"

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
