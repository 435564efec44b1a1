#pragma once
// The exchange shop (template "UI/ShopPanel"): diamonds for money. The main panel's top bar stays
// above it while it is open, so money and diamonds can be watched.
#include <vector>

#include "game/ui/BasePanel.h"

namespace eng {
class Button;
}
class DiamondsItemCom;

class ShopPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;                 // "Root/Close"
    std::vector<DiamondsItemCom*> DiamondsItemComs;  // found under "Root/DiamondsItems" at Init

    void Awake() override;
    void Init() override;
    void Close() override;
    void CloseBtnCB();

  private:
    int closeId_ = 0;
};
