#pragma once
// The loading panel: a "LOADING" label that animates its dots, the version label and the logo.
// It sits above every normally opened panel (sorting order 99).
#include <functional>

#include "game/ui/BasePanel.h"

namespace eng {
class Text;
}

class LoadPanel : public BasePanel {
  public:
    eng::WeakRef<eng::Text> text;        // "Root/Image/Text"
    eng::WeakRef<eng::Text> VTxt;        // "Root/Lv"
    eng::WeakRef<eng::GameObject> Logo;  // "Root/Logo"
    float value = 0;                     // seconds since the label last changed
    int num = 0;                         // label changes so far

    // Shows the logo and hides it again 1 s later.
    void ShowLogo();
    // Hides the logo now; after `time` seconds closes the panel, then calls cb (if any).
    void Show(float time, std::function<void()> cb);
    void Change();

    void Init() override;
    void Awake() override;
    void Start() override;
    void Update() override;
};
