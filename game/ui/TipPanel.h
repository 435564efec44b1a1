#pragma once
// A short text tip over the screen (template "UI/TipPanel"), such as "NO SPACE" when the floor has
// no free gear slot. Opening it while it is open reuses the open panel; each Show starts its own
// close timer and the first to expire closes the panel.
#include <string>

#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class TipPanel : public BasePanel {
  public:
    eng::Text* Tip = nullptr;         // "Tip"
    eng::Button* CloseBtn = nullptr;  // "Image": no handler; the tip closes by its timer

    void Awake() override;
    // Shows `str`; closes after `time` seconds of game time, or stays until closed by code for -1.
    void Show(float time, const std::string& str);
    using BasePanel::Show;
};
