#pragma once
// The item reward panel (template "UI/NewMoneyPanel"), shown after an item was unlocked: the
// picture of the highest unlocked item of the current world.
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

class NewMoneyPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;         // "Close"
    eng::Transform* MoneyListTra = nullptr;  // "Root/MoneyList": one child per world, one picture per item
    eng::Transform* Effect = nullptr;        // "Root/Effect"

    void Awake() override;
    void Init() override;
    void Close() override;
    void CloseBtnCB();

  private:
    int closeId_ = 0;
};
