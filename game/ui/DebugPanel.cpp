/*
 * Turns typed text into amounts and hands them to the open main panel. Awake finds the widgets,
 * Init adds the listeners and shows the test value, and Close removes the listeners. AddBtnCB
 * passes two of the fields through GetNum to SetMoney and SetCoin.
 */
#include "game/ui/DebugPanel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/platform/SDKManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(DebugPanel) {
    t.Inherits<BasePanel>();
}

float DebugPanel::GetNum(const std::string& text) {
    size_t a = text.find_first_not_of(" \t"), b = text.find_last_not_of(" \t");
    // Empty or blank text has no first character to find; leaving here keeps npos out of the
    // pointer arithmetic below.
    if (a == std::string::npos) return 0;
    const char* first = text.data() + a;
    const char* last = text.data() + b + 1;
    // The plus sign is skipped by hand, so " +12 " reaches the parser as "12".
    if (*first == '+') ++first;
    float v = 0;
    // Infinity and NaN count as 0, like text that does not parse, so they cannot reach the
    // balances.
    if (!eng::ParseWholeNumber(std::string_view(first, static_cast<size_t>(last - first)), v) ||
        !std::isfinite(v))
        return 0;
    // A parsed -50 becomes 50, so this panel can raise a balance but not lower it.
    return std::fabs(v);
}

float DebugPanel::GetNum(const eng::InputField* inputField) {
    return inputField ? GetNum(inputField->text()) : 0.f;
}

void DebugPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Close");
    AddBtn = eng::ChildComponent<eng::Button>(transform(), "Root/Add");
    Money = eng::ChildComponent<eng::InputField>(transform(), "Root/Money/InputField");
    Power = eng::ChildComponent<eng::InputField>(transform(), "Root/Power/InputField");
    Coin = eng::ChildComponent<eng::InputField>(transform(), "Root/Coin/InputField");
    ABTestValue = eng::ChildComponent<eng::Text>(transform(), "Root/ABTestValue");
}

void DebugPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
    if (AddBtn) addId_ = AddBtn->onClick.AddListener([this] { AddBtnCB(); });
    if (ABTestValue)
        ABTestValue->text =
            fmt::format("ABTestValue:{}", SDKManager::Inst ? SDKManager::Inst->ABTestValue : 0);
}

void DebugPanel::Close() {
    BasePanel::Close();
    // An id of 0 means that no listener was added.
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    if (AddBtn && addId_) AddBtn->onClick.RemoveListener(addId_);
    closeId_ = addId_ = 0;
}

void DebugPanel::AddBtnCB() {
    MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
    if (!main) return;
    main->SetMoney(GetNum(Money));
    main->SetCoin(GetNum(Coin));
}

void DebugPanel::CloseBtnCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<DebugPanel>();
}
