/*
 * Counts events in the slot's progress and derives the finish test, the bar and the texts from
 * that count and the target. Subclasses change the target or the counting by overriding those
 * methods.
 */
#include "game/progression/AddNumTask.h"

#include <fmt/format.h>

#include "game/progression/TaskItemModel.h"

bool AddNumTask::IsFinish() {
    return Progress && GetCurrentValue() >= GetTargetValue();
}

void AddNumTask::OnValueChange(const EvtArgs& args) {
    if (!Progress) return;
    Progress->SetProgress(Progress->GetProgress() + 1);
    // The base handler runs after the new count is stored, so it sees the updated progress.
    BaseTask::OnValueChange(args);
}

std::string AddNumTask::GetPercentage() {
    return Num(GetCurrentValue()) + "/" + Num(GetTargetValue());
}

float AddNumTask::GetProgress() {
    // Not capped: 3 of 10 gives 0.3, but 12 of 10 gives 1.2.
    float target = GetTargetValue();
    // A zero target is reached at once; the bar is full rather than NaN.
    return target > 0 ? GetCurrentValue() / target : 1.f;
}

float AddNumTask::GetCurrentValue() {
    return Progress ? Progress->GetProgress() : 0.f;
}

std::string AddNumTask::GetInfoTxt() {
    return Fill(taskTypeData.taskinfo(), Num(GetTargetValue()));
}

std::string AddNumTask::Num(float v) {
    return fmt::format("{}", v);
}

std::string AddNumTask::Fill(const std::string& text, const std::string& by) {
    std::string out;
    out.reserve(text.size() + by.size());
    // The inserted text is not scanned again, so a "?" inside it stays as it is.
    for (char c : text) {
        if (c == '?')
            out += by;
        else
            out += c;
    }
    return out;
}
