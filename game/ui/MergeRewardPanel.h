#pragma once
// The merge reward panel (template "UI/MergeRewardPanel"): after a new gear level was reached by
// merging, a gear one level below it for a rewarded advertisement ("levelbonus"). Exactly one of
// the two buttons asks for the store's review prompt: the advertisement button on odd merge
// levels, the close button on even ones.
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

class MergeRewardPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;         // "Close"
    eng::Button* ADBtn = nullptr;            // "ADButton"
    eng::Transform* MoneyListTra = nullptr;  // "Root/MoneyList": one child per world, one picture per level
    eng::Transform* Effect = nullptr;        // "Root/Effect"

    void Awake() override;
    void Init() override;
    void Close() override;
    // Closes at once; the gear arrives only if the advertisement pays out.
    void ADBtnCB();
    void CloseBtnCB();

  private:
    int closeId_ = 0, adId_ = 0;
};
