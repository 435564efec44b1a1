#pragma once
// The debug panel (template "UI/DebugPanel"), reached by eleven taps on the settings panel's hidden
// button: adds the money and coins typed into its fields, and shows the remote A/B value.
#include <string>

#include "game/ui/BasePanel.h"

namespace eng {
class Button;
class InputField;
class Text;
}  // namespace eng

class DebugPanel : public BasePanel {
  public:
    eng::Button* CloseBtn = nullptr;   // "Close"
    eng::Button* AddBtn = nullptr;     // "Root/Add"
    eng::InputField* Money = nullptr;  // "Root/Money/InputField"
    eng::InputField* Power = nullptr;  // "Root/Power/InputField" (not read)
    eng::InputField* Coin = nullptr;   // "Root/Coin/InputField"
    eng::Text* ABTestValue = nullptr;  // "Root/ABTestValue"

    // The number typed in the field, made positive; 0 for an empty field or text that is not a
    // decimal number.
    static float GetNum(const eng::InputField* inputField);
    static float GetNum(const std::string& text);

    void Awake() override;
    void Init() override;
    void Close() override;
    void AddBtnCB();
    void CloseBtnCB();

  private:
    int closeId_ = 0, addId_ = 0;
};
