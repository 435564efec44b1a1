#pragma once
// A task that counts one per event until the row's target.
#include "game/progression/BaseTask.h"

class AddNumTask : public BaseTask {
  public:
    bool IsFinish() override;
    void OnValueChange(const EvtArgs& args) override;
    std::string GetPercentage() override;  // "3/10", "2.5/10"
    float GetProgress() override;
    float GetCurrentValue() override;
    std::string GetInfoTxt() override;  // the row's text with every "?" replaced by the target

    // The float's default decimal text: 10 -> "10", 2.5 -> "2.5".
    static std::string Num(float v);
    // text with every "?" replaced by by.
    static std::string Fill(const std::string& text, const std::string& by);
};
