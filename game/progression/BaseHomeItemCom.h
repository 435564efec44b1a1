#pragma once
// What the two homes' item widgets share: one widget per part, showing its price ("MAX" at the
// top), level and bonus, and buying the next level when pressed. The button is interactable only
// while the part can be bought; the widget redraws when the currency it is paid in changes.
#include "engine/core/Component.h"
#include "game/core/EvtDispatcher.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class BaseHomeItemModel;

class BaseHomeItemCom : public eng::Component {
  public:
    // --- found below the widget's own object when created ---
    eng::Text* ConsumeTxt = nullptr;  // "Consume": price of the next level, or "MAX"
    eng::Text* LvTxt = nullptr;       // "Lv": "Lvl." and the level
    eng::Text* NameTxt = nullptr;     // "Name": the part's name (static text)
    eng::Text* InfoTxt = nullptr;     // "Info": the item's Info
    eng::Button* Btn = nullptr;       // the button on the widget's own object
    eng::Image* BtnImage = nullptr;   // the image on the widget's own object
    BaseHomeItemModel* HomeItem = nullptr;

    // Keeps the item, redraws, listens to the currency's event, wires the button.
    void Init(BaseHomeItemModel* item);
    void Refresh(const EvtArgs& = EvtDispatcher::EmptyArgs());
    // Buys one level when the item can be bought (a press can come before the redraw of a payment
    // made elsewhere); punches the widget and vibrates once.
    void BuyCB();

    void Awake() override;
    void OnDestroy() override;

  protected:
    // OnMoneyChange (old home) or OnDiamondsChange (new home).
    virtual Events CurrencyEvent() const = 0;

  private:
    void Unbind();
    int btnId_ = 0;
    bool subscribed_ = false;
};
