/*
 * Resets a world's tasks to an empty list and instantiates the record's conversions.
 */
#include "game/data/TaskInfo.h"

#include "game/data/RecordFields.h"

void TaskInfo::InitDefault() {
    FinishTaskGroupNum = 0;
    TaskItems.clear();
}

template class SaveInfo<TaskInfo>;
