#pragma once
// The pop-up that offers the automatic-click boost for a rewarded advertisement ("autoclickrv").
// Opened by the support object's boost-offer timer; closes itself after either button.
// Template "UI/ClickBuffPanel" with "Root/Close", "Root/ADButton" (an ADButton) and "Root/Info".
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class ClickBuffPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;  // "Root/Close"
    eng::Button* ADBtn = nullptr;     // "Root/ADButton"
    eng::Text* Info = nullptr;        // "Root/Info"

    void Awake() override;
    void Init() override;
    void Close() override;

    void CloseBtnCB();
    // Success: the main panel's click button hides and a click boost starts. Either way the panel
    // closes when the outcome arrives.
    void ADBtnCB();

  private:
    int closeListener_ = 0;
    int adListener_ = 0;
    bool waitingForAd_ = false;  // a second press while the video runs asks for nothing
};
