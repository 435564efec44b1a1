#pragma once
// The offline earnings panel (template "UI/OfflinePanel"): a share of what the factory would have
// earned while the player was away (5 to 120 minutes of it), doubled after a rewarded
// advertisement ("offline").
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

class OfflinePanel : public BasePanel {
  public:
    static constexpr float MinMinutes = 5;
    static constexpr float MaxMinutes = 120;  // longer absences pay this much
    static constexpr float ShareOfEarnings = 0.03f;

    eng::Button* CloseBtn = nullptr;   // "Close": takes the plain amount
    eng::Transform* Effect = nullptr;  // "Root/Effect" (decoration)
    eng::Text* Money = nullptr;        // "Root/Money/Num"
    eng::Text* CloseTxt = nullptr;     // "Close/Text"
    double money = 0;                  // the amount offered
    eng::Button* ADButton = nullptr;   // "ADButton": twice the amount after an advertisement

    // The amount for `minutes` away: clamp(minutes, 5, 120) x 0.03 x money per minute x
    // (1 + the home floors' offline bonus).
    static double Amount(float minutes);
    // Computes and shows the amount.
    void SetTime(float minutes);

    void CloseCB();
    void ADCB();

    void Awake() override;
    void Init() override;
    void Close() override;

  private:
    void Pay(double amount);
    int closeId_ = 0, adId_ = 0;
    bool paid_ = false;  // one payment per panel, whichever button came first
};
