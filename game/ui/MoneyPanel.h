#pragma once
// The new-item panel (template "UI/MoneyPanel"): unlock, for money and coins, the next item the
// world's machine processes, and choose which unlocked item it works on.
#include <vector>

#include "game/core/EvtDispatcher.h"
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng
class BaseMoneyItem;

class MoneyPanel : public BasePanel {
  public:
    eng::Transform* RootTra = nullptr;  // "Root/Scroll View/Viewport/Content": the item widgets
    eng::Button* CloseBtn = nullptr;    // "Root/Close"
    eng::Text* CoinNumTxt = nullptr;    // "Root/Coin/CoinNum": the world's coins
    std::vector<BaseMoneyItem*> MoneyItemList;

    // Every object path below the panel the code reads (for the state dump).
    static const std::vector<std::string>& NamedPaths();

    void Awake() override;
    void Init() override;
    void Close() override;

    // Makes `index` the machine's item (unless isInit, which only redraws) and redraws every
    // widget. Nothing for the item already selected or for an item not yet unlocked.
    void SelectItem(int index, bool isInit);
    void CloseBtnCB();

  private:
    void RefreshCoin(const EvtArgs& = {});
    int closeId_ = 0;
};
