/*
 * Runs the three boost buttons on state kept in the main panel: the wait handle, the IsShowBuff
 * flag and the cash amount. StartWait leads through Wait to InitBuff, which reveals the buttons. A
 * tap goes through Offer to a rewarded advertisement, and only a paid-out one hides the button and
 * adds the boost. ShowBuff later brings back a single button by its number.
 */
#include "game/ui/BuffButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/GameSupport.h"
#include "game/data/DataContral.h"
#include "game/data/PlayerInfo.h"
#include "game/floor/GameContral.h"
#include "game/platform/ADButton.h"
#include "game/progression/BuffActions.h"
#include "game/progression/BuffMgr.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

namespace {

void SetShown(eng::Button* b, bool shown) {
    if (b) b->gameObject()->SetActive(shown);
}

void RestartOfferTimer() {
    if (GameSupport* s = GameSupport::Inst.Get()) s->ShowClickPanel();
}

// Asks the button's own advertisement; `granted` runs on the open main panel after a video that
// paid out.
template <class F>
void Offer(MainPanel& m, eng::Button* btn, const char* placement, F granted) {
    ADButton* ad = btn ? btn->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!ad) return;
    // The outcome may arrive after the panel has closed, so the callback holds a weak reference
    // and runs granted only on a live panel.
    eng::WeakRef<MainPanel> self(&m);
    ad->ShowRewardAD(placement, [self, granted](bool ok) {
        MainPanel* panel = self.Get();
        if (ok && panel) granted(*panel);
    });
}

}  // namespace

void BuffButtons::InitBuff(MainPanel& m) {
    if (m.Buffs) m.Buffs->gameObject()->SetActive(true);
    SetShown(m.ClickBuffBtn, true);
    // A tutorial holds its button back only when there are tutorials to bring it out again.
    const PlayerInfo* p = MainPanel::tutorialsInstalled ? DataContral::playerData.get() : nullptr;
    // A null p means nothing is pending, so the button is shown.
    if (!p || !p->ShowHomeTutorial) SetShown(m.DoubleBuffBtn, true);
    ShowCashBuffBtn(m, !p || !p->ShowOrderTutorial);
    RestartOfferTimer();
}

void BuffButtons::StartWait(MainPanel& m) {
    // Stopping the earlier wait first keeps two from running side by side; the 20 seconds count
    // from the latest call.
    if (m.buffWait) m.StopRoutine(m.buffWait);
    m.buffWait = m.StartRoutine(Wait(&m));
}

// Owned by the panel: it stops when the panel closes.
eng::Routine BuffButtons::Wait(MainPanel* m) {
    co_await eng::Wait::Seconds(20);
    // Cleared once the wait is over, so that a later StartWait does not try to stop this routine.
    m->buffWait = {};
    m->IsShowBuff = true;
    if (UIRoot* ui = UIRoot::Inst.Get())
        if (MainPanel* open = ui->Get<MainPanel>()) open->InitBuff();
}

void BuffButtons::ShowCashBuffBtn(MainPanel& m, bool isShow) {
    SetShown(m.CashBuffBtn, isShow);
    float speed = GameContral::Inst ? GameContral::Inst->EarningSpeed() : 0.f;
    // A missing GameContral counts as zero speed and gives the flat 500. At speed 2 the amount is
    // twice Const::CashBuffValue. It is recomputed even when the button is being hidden.
    m.CashBuffMoney = speed == 0 ? 500.f : speed * Const::CashBuffValue;
    if (m.CashBuffBtn)
        if (eng::Transform* num = m.CashBuffBtn->transform()->Find("Num"))
            if (eng::Text* t = num->gameObject()->GetComponent<eng::Text>())
                t->text = UIRoot::GetNumStr(m.CashBuffMoney, 0);
}

void BuffButtons::ShowBuff(MainPanel& m, int index) {
    switch (index) {
        case 1:
            SetShown(m.ClickBuffBtn, true);
            break;
        case 2:
            SetShown(m.DoubleBuffBtn, true);
            break;
        case 3:
            ShowCashBuffBtn(m, true);
            break;
        default:
            break;
    }
    RestartOfferTimer();
}

void BuffButtons::ClickBuffBtnCB(MainPanel& m) {
    Offer(m, m.ClickBuffBtn, "autoclick", [](MainPanel& panel) {
        SetShown(panel.ClickBuffBtn, false);
        BuffMgr::Inst().AddBuff(BuffActions::NewClickBuff());
    });
}

void BuffButtons::DoubleBuffBtnCB(MainPanel& m) {
    Offer(m, m.DoubleBuffBtn, "double", [](MainPanel& panel) {
        SetShown(panel.DoubleBuffBtn, false);
        BuffMgr::Inst().AddBuff(BuffActions::NewDoubleBuff());
    });
}

void BuffButtons::CashBuffBtnCB(MainPanel& m) {
    Offer(m, m.CashBuffBtn, "cash", [](MainPanel& panel) {
        // The amount is read when the video pays out, not at the tap, so a ShowCashBuffBtn call in
        // between changes what is paid.
        if (panel.CashBuffBtn)
            panel.CreateObjEffect(panel.CashBuffBtn->transform()->position(), panel.CashBuffMoney,
                                  panel.CoinIconTra, 0);
        SetShown(panel.CashBuffBtn, false);
        BuffMgr::Inst().AddBuff(BuffActions::NewCashBuff());
    });
}
