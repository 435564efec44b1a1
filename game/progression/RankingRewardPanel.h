#pragma once
// The leaderboard prize (template "UI/RankingRewardPanel"): twice the factory's money per minute,
// doubled again after a rewarded advertisement ("ranking").
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

class RankingRewardPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;   // "Close": takes the plain prize
    eng::Button* ADBtn = nullptr;      // "ADButton": the doubled prize after an advertisement
    eng::Transform* Effect = nullptr;  // "Root/Effect" (decoration)
    eng::Text* Money = nullptr;        // "Root/Money/Num"
    eng::Text* CloseTxt = nullptr;     // "Close/Text"
    double money = 0;                  // the plain prize

    // 2 x the earning speed of the world being played.
    static double Prize();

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
