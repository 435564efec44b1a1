/*
 * Counts earned money towards a target that is worked out once from the factory's earning speed
 * and then read from the slot. Init fixes the target, and each money event adds its positive
 * amount to the slot's progress.
 */
#include "game/progression/AddMoneyTask.h"

#include <algorithm>

#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/progression/TaskItemModel.h"
#include "game/ui/UIRoot.h"

namespace {
// Money per minute of the factory now; the world's last figure while no factory is loaded.
float EarningSpeedNow(const TaskItemModel& slot) {
    if (GameContral::Inst) return GameContral::Inst->EarningSpeed();
    if (DataContral::Player)
        for (const auto& w : DataContral::Player->WorldModels)
            if (w && w->ID == slot.WorldID && w->Info) return w->Info->EarningSpeed;
    return 0.f;
}
}  // namespace

void AddMoneyTask::Init(FinishCb cb, TaskItemModel* slot) {
    // Zero marks a target not fixed yet, so a restored slot keeps its own. A speed of 150 with a
    // reward value of 3 gives 450; a speed of 20 gives 60, which is raised to 200.
    if (slot && slot->TargetValue() == 0)
        slot->TargetValue(
            std::max(EarningSpeedNow(*slot) * static_cast<float>(taskTypeData.rewardvalue()), MinTarget));
    AddNumTask::Init(std::move(cb), slot);
}

float AddMoneyTask::GetTargetValue() {
    return Progress ? Progress->TargetValue() : 0.f;
}

void AddMoneyTask::OnValueChange(const EvtArgs& args) {
    if (!Progress || args.empty()) return;
    float x = 0;
    if (const float* f = std::get_if<float>(&args[0]))
        x = *f;
    else if (const int* i = std::get_if<int>(&args[0]))
        x = static_cast<float>(*i);
    // Written as a negation so that NaN is rejected along with zero and losses.
    if (!(x > 0)) return;
    Progress->SetProgress(Progress->GetProgress() + x);
    // AddNumTask::OnValueChange is bypassed, as it would add 1 on top of the amount.
    FinishOrRefresh();
}

std::string AddMoneyTask::GetInfoTxt() {
    return Fill(taskTypeData.taskinfo(), UIRoot::GetNumStr(GetTargetValue(), 0));
}

std::string AddMoneyTask::GetPercentage() {
    return UIRoot::GetNumStr(GetCurrentValue(), 0) + "/" + UIRoot::GetNumStr(GetTargetValue(), 0);
}
