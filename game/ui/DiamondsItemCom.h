#pragma once
// One exchange offer of the shop: ConsumeNum diamonds for RewardNum minutes of the factory's
// earning speed in money, the amount fixed when the shop opens.
#include "engine/core/Component.h"
#include "game/core/EvtDispatcher.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class DiamondsItemCom : public eng::Component {
  public:
    int RewardNum = 0;                   // set in the template: minutes of earning speed
    int ConsumeNum = 0;                  // set in the template: the price in diamonds
    eng::Button* BuyBtn = nullptr;       // "Buy"
    eng::Text* NumTxt = nullptr;         // "Num": the money paid
    eng::Text* ConsumeNumTxt = nullptr;  // "Buy/Num": the price
    float MoneyValue = 0;                // the money paid, fixed at Init

    void Awake() override;
    void OnDestroy() override;
    void Init();
    // The buy button takes taps exactly when the player has the diamonds.
    void Refresh(const EvtArgs& = {});
    void BuyBtnCB();

  private:
    int buyId_ = 0;
    bool subscribed_ = false;
};
