/*
 * Hooks the close button up to UIRoot, which takes the panel down; the listener exists only
 * between Init and Close.
 */
#include "game/platform/PrivacyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(PrivacyPanel) {
    t.Inherits<BasePanel>();
}

void PrivacyPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Root/Close");
}

void PrivacyPanel::Init() {
    BasePanel::Init();
    if (CloseBtn)
        closeId_ = CloseBtn->onClick.AddListener([] {
            if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<PrivacyPanel>();
        });
}

void PrivacyPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    // Zero means no listener, so a second Close removes nothing.
    closeId_ = 0;
}
