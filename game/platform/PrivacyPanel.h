#pragma once
// The publisher's privacy-policy screen as the local stand-in shows it (template
// "UI/PrivacyPanel"): the policy text and a close button.
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
}

class PrivacyPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;  // "Root/Close"

    void Awake() override;
    void Init() override;
    void Close() override;

  private:
    int closeId_ = 0;
};
