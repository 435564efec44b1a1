#pragma once
// One offer card of the order panel: the asked items and counts, the time, the rewards, and the
// take button (or the advertisement button for an offer that needs one).
#include "engine/core/Component.h"
#include "game/data/OrderItem.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng
class ADButton;

class OrderItemCom : public eng::Component {
  public:
    // --- found below the card when it is created (null when the card lacks one) ---
    eng::Transform* Item1Icons = nullptr;  // "Item1/Icons": one child per world, one grandchild per kind
    eng::Transform* Item2Icons = nullptr;  // "Item2/Icons"
    eng::Text* NameTxt = nullptr;          // "Name" (static)
    eng::Button* ClamBtn = nullptr;        // "Clam": take the offer
    ::ADButton* ADButton = nullptr;        // "ADButton": take it after a rewarded advertisement
    eng::Text* Item1NumTxt = nullptr;      // "Item1/Num"
    eng::Text* Item2NumTxt = nullptr;      // "Item2/Num"
    eng::Text* MoneyNumTxt = nullptr;      // "Money/Num"
    eng::Text* CoinNumTxt = nullptr;       // "Coin/Num"
    eng::Text* TimeTxt = nullptr;          // "Time"
    OrderItem Order;                       // the offer shown

    static constexpr const char* kAdPlacement = "advancedorders";

    // Keeps a copy of the offer, fills the card and wires its two buttons.
    void Init(const OrderItem& item);
    void ClamBtnCB();
    void ADButtonCB();

    void Awake() override;
    void OnDestroy() override;

  private:
    void Unwire();
    // The buttons are children: destroyed before the card, so they are reached through these.
    eng::WeakRef<eng::Button> clam_, ad_;
    int clamId_ = 0, adId_ = 0;
};
