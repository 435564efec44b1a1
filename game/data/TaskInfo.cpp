#include "game/data/TaskInfo.h"

void TaskInfo::InitDefault() {
    FinishTaskGroupNum = 0;
    TaskItems.clear();
}
