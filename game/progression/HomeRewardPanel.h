#pragma once
// The new home's reward panel (template "UI/HomeRewardPanel"): the home income stored so far,
// collected as it is, or three times over after a rewarded advertisement ("freemoney"). A video
// that did not pay out leaves the panel open and the money stored.
#include "game/core/EvtDispatcher.h"
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class HomeRewardPanel : public BasePanel {
  public:
    static constexpr float ADTimes = 3;  // what the advertisement multiplies

    eng::Button* CloseBtn = nullptr;  // "Root/Close": collect the amount
    eng::Button* ADBtn = nullptr;     // "Root/ADButton": three times the amount
    eng::Text* Info = nullptr;        // "Root/Info"
    float Money = 0;                  // the stored amount shown

    void SetMoney(float money);
    void CloseCB();
    void ADBtnCB();

    void Awake() override;
    void Init() override;
    void Close() override;

  private:
    // Income that arrives while the panel is open is shown and paid with the rest.
    void OnHomeMoney(const EvtArgs&);
    void Collect(float amount);
    int closeId_ = 0, adId_ = 0;
    bool subscribed_ = false;
    bool paid_ = false;  // one payment per panel
};
