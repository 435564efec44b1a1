#pragma once
// Base of the panels that offer an amount of money once: "Close" takes it, the advertisement
// button takes twice it after a rewarded video; the money flies in from the close button.
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

class MoneyRewardPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;   // "Close": takes the plain amount
    eng::Transform* Effect = nullptr;  // "Root/Effect" (decoration)
    eng::Text* Money = nullptr;        // "Root/Money/Num"
    eng::Text* CloseTxt = nullptr;     // "Close/Text"
    double money = 0;                  // the amount offered

    void CloseCB();
    void ADCB();

    void Awake() override;
    void Init() override;
    void Close() override;
    // Offers `amount`: the figure and the close button's "get only $" line.
    void Offer(double amount);

  protected:
    // The button that shows the video ("ADButton"), the video's placement name, and closing
    // this panel through UIRoot.
    virtual eng::Button* AdButton() const = 0;
    virtual const char* Placement() const = 0;
    virtual void CloseSelf() = 0;

  private:
    void Pay(double amount);
    int closeId_ = 0, adId_ = 0;
    bool paid_ = false;  // one payment per panel, whichever button came first
};
