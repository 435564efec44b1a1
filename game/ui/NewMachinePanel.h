#pragma once
// The new-machine panel (template "UI/NewMachinePanel"), shown after an income or speed rank-up:
// one picture per machine model under "Root/MoneyList" + the world's id.
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

class NewMachinePanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;         // "Close"
    eng::Transform* MoneyListTra = nullptr;  // "Root/MoneyList1" in world 1, ...
    eng::Transform* Effect = nullptr;        // "Root/Effect"

    void Awake() override;
    void Init() override;
    void Close() override;
    // Only picture `index` shown.
    void Select(int index);
    void CloseBtnCB();

  private:
    int closeId_ = 0;
};
