#pragma once
// The settings panel (template "UI/SettingPanel"): sound and vibration switches saved in the player
// record, the privacy policy, the version text, and an unlabelled button whose eleventh tap in one
// opening of the panel opens the debug panel.
#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

class SettingPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;       // "Root/Close"
    eng::Button* PrivacyBtn = nullptr;     // "Root/Privacy"
    eng::Button* Debug = nullptr;          // "Root/Debug"
    eng::Button* MusicBtn = nullptr;       // "Root/MusicBtn": image, knob child with "off"/"on" pictures
    eng::Button* VibrationtBtn = nullptr;  // "Root/VibrationtBtn"
    eng::Text* LVTxt = nullptr;            // "Root/LV"
    int time = 0;                          // taps on Debug since the panel was opened

    void Awake() override;
    void Init() override;
    void Close() override;

    // The switch's on or off look, reached over `_time` seconds (at once for 0).
    static void SetButtonOnOff(bool isOn, eng::Transform* _btn, float _time);

    void CloseBtnCB();
    void PrivacyBtnCB();
    void DebugBtnCB();
    void MusicBtnCB();
    void VibrationtBtnCB();

  private:
    struct Binding {
        eng::Button* button;
        int id;
    };
    void Bind(eng::Button* b, void (SettingPanel::*fn)());
    std::vector<Binding> bindings_;
};
