#pragma once
// The money task: counts money earned (positive changes only) up to a target fixed once, when the
// task first starts, from the factory's earning speed; the target is kept with the slot.
#include "game/progression/AddNumTask.h"

class AddMoneyTask : public AddNumTask {
  public:
    static constexpr float MinTarget = 200.f;

    // Fixes the target (max(earning speed x RewardValue, 200)) if the slot has none yet.
    void Init(FinishCb cb, TaskItemModel* slot) override;
    float GetTargetValue() override;  // the slot's saved target
    // args[0]: the change of money; spending counts nothing and undoes nothing.
    void OnValueChange(const EvtArgs& args) override;
    std::string GetInfoTxt() override;     // "?" -> the short number text of the target
    std::string GetPercentage() override;  // "1.20K/5.00K"
};
