/*
 * Wires the two buttons of a pop-up for as long as it is open: Awake finds the widgets, Init adds
 * the listeners and fills in the duration, Close removes the listeners. The advertisement button
 * requests a reward video, whose callback grants the boost and then closes the panel through
 * UIRoot.
 */
#include "game/ui/ClickBuffPanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/platform/ADButton.h"
#include "game/progression/BuffActions.h"
#include "game/progression/BuffMgr.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(ClickBuffPanel) {
    t.Inherits<BasePanel>();
}

void ClickBuffPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Root/Close");
    ADBtn = eng::ChildComponent<eng::Button>(transform(), "Root/ADButton");
    Info = eng::ChildComponent<eng::Text>(transform(), "Root/Info");
}

void ClickBuffPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeListener_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
    if (ADBtn) adListener_ = ADBtn->onClick.AddListener([this] { ADBtnCB(); });
    if (Info) Info->text = fmt::format("Auto click for <color=#52FF00>{} </color>sec", Const::ClickBuffTime);
}

void ClickBuffPanel::Close() {
    BasePanel::Close();
    if (CloseBtn) CloseBtn->onClick.RemoveListener(closeListener_);
    if (ADBtn) ADBtn->onClick.RemoveListener(adListener_);
    closeListener_ = adListener_ = 0;
}

void ClickBuffPanel::CloseBtnCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<ClickBuffPanel>();
}

void ClickBuffPanel::ADBtnCB() {
    ADButton* ad = ADBtn ? ADBtn->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!ad || waitingForAd_) return;
    // Set before the request, so that a callback arriving at once finds the flag already set and
    // can clear it.
    waitingForAd_ = true;
    eng::WeakRef<ClickBuffPanel> self(this);
    ad->ShowRewardAD("autoclickrv", [self](bool ok) {
        if (ClickBuffPanel* p = self.Get()) p->waitingForAd_ = false;
        // The reward does not depend on the pop-up: a paid-out video adds the boost even if the
        // panel has gone.
        if (ok) {
            if (UIRoot* ui = UIRoot::Inst.Get())
                if (MainPanel* m = ui->Get<MainPanel>(); m && m->ClickBuffBtn)
                    m->ClickBuffBtn->gameObject()->SetActive(false);
            BuffMgr::Inst().AddBuff(BuffActions::NewClickBuff());
        }
        // Without this check a late outcome could close another ClickBuffPanel opened in the
        // meantime.
        if (self.Get())
            if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<ClickBuffPanel>();
    });
}
