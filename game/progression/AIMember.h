#pragma once
// A simulated opponent: its score grows exponentially with its own run time, which advances by
// about 1 every 30 s of play and is saved in the current world's AIActiveTimes.
#include "game/data/config/GameConfigurationsFwd.h"
#include "game/progression/BaseMember.h"

class AIMember : public BaseMember {
  public:
    const AIData* Data = nullptr;  // the opponent's row
    float RunTime = 0;
    double score = 0;  // Data->BaseValue x e^(0.005 x RunTime)
    int Index = 0;     // position in the table and in AIActiveTimes

    const std::string& Name() const override;
    double Score() const override { return score; }

    // RunTime += value; recomputes the score and writes RunTime into the current world's record.
    void SetTime(float value);
};
