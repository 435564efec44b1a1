#pragma once
// The offline earnings panel (template "UI/OfflinePanel"): a share of what the factory would have
// earned while the player was away (5 to 120 minutes of it), doubled after a rewarded
// advertisement ("offline").
#include "game/ui/MoneyRewardPanel.h"

class OfflinePanel : public MoneyRewardPanel {
  public:
    static constexpr float MinMinutes = 5;
    static constexpr float MaxMinutes = 120;  // longer absences pay this much
    static constexpr float ShareOfEarnings = 0.03f;

    eng::Button* ADButton = nullptr;  // "ADButton": twice the amount after an advertisement

    // The amount for `minutes` away: clamp(minutes, 5, 120) x 0.03 x money per minute x
    // (1 + the home floors' offline bonus).
    static double Amount(float minutes);
    // Computes and shows the amount.
    void SetTime(float minutes);

    void Awake() override;
    // Also lets the cross-promotion canvas show.
    void Close() override;

  protected:
    eng::Button* AdButton() const override { return ADButton; }
    const char* Placement() const override { return "offline"; }
    void CloseSelf() override;
};
