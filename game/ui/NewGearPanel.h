#pragma once
// The new-gear panel (template "UI/NewGearPanel"), shown after a gear purchase rank-up: the step
// from one gear level to the next.
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

class NewGearPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;     // "Close"
    eng::Transform* OldGears = nullptr;  // "Root/OldGears": one child per world, one picture per level
    eng::Transform* NewGears = nullptr;  // "Root/NewGears"
    eng::Text* OldLv = nullptr;          // "Root/OldLv"
    eng::Text* NewLv = nullptr;          // "Root/NewLv"

    void Awake() override;
    void Init() override;
    void Close() override;
    // Shows the step from gear level `index` to `index` + 1.
    void Select(int index);
    void CloseBtnCB();

  private:
    int closeId_ = 0;
};
