#pragma once
// The leaderboard prize (template "UI/RankingRewardPanel"): twice the factory's money per minute,
// doubled again after a rewarded advertisement ("ranking").
#include "game/ui/MoneyRewardPanel.h"

class RankingRewardPanel : public MoneyRewardPanel {
  public:
    eng::Button* ADBtn = nullptr;  // "ADButton": the doubled prize after an advertisement

    // 2 x the earning speed of the world being played.
    static double Prize();

    void Awake() override;
    void Init() override;

  protected:
    eng::Button* AdButton() const override { return ADBtn; }
    const char* Placement() const override { return "ranking"; }
    void CloseSelf() override;
};
