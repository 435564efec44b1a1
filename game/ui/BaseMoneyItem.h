#pragma once
// One item widget of the new-item panel: select the item, or unlock it for money and coins.
// Found under "Root/Scroll View/Viewport/Content" of the panel; its index among its siblings is
// the item's index in the world's item list.
#include "engine/core/Component.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/config/GameConfigurations.pb.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

class BaseMoneyItem : public eng::Component {
  public:
    eng::Button* Btn = nullptr;           // the widget itself: select this item
    eng::Transform* Lock = nullptr;       // "Lock": locked marker
    eng::Button* Unlock = nullptr;        // "Unlock": its "Money/Num" and "Coin/Num" show the prices
    eng::Transform* Icons = nullptr;      // "Icons": one child per world, each one per item
    eng::Transform* GreyIcons = nullptr;  // "GreyIcons": the same, greyed
    eng::Transform* Select = nullptr;     // "Select": selected marker
    eng::Text* InfoTxt = nullptr;         // "Info": the item's value
    eng::Text* NameTxt = nullptr;         // "Name"
    int Index = 0;                        // sibling index, taken at Init
    NewItemData Data;

    void Awake() override;
    void OnDestroy() override;

    void Init(const NewItemData& data);
    // 0 selected, 1 unlocked, 2 next to unlock, 3 locked further on.
    void ChangeState(int state);
    // A widget without an item row: not selectable and not shown.
    void Hide();
    // The unlock button takes taps exactly when both prices are covered.
    void Refresh(const EvtArgs& = {});

    void BtnCB();
    void UnlockCB();

  private:
    int btnId_ = 0, unlockId_ = 0;
    bool bound_ = false;
};
