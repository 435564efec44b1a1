/*
 * Builds the three boosts from the names and times in Const and gives them their start, frame and
 * end actions. The actions capture nothing and look up scene objects when they run, so an action
 * skips whatever is not there at that moment. Nothing happens on screen until BuffMgr::AddBuff
 * starts the boost.
 */
#include "game/progression/BuffActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/Const.h"
#include "game/floor/GameContral.h"
#include "game/floor/WorldCanvas.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

namespace {

// A null t is skipped, so callers can pass the result of a lookup unchecked.
void SetShown(eng::Transform* t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

eng::Transform* ClickHand() {
    return GameContral::Inst ? GameContral::Inst->ClickHand : nullptr;
}
eng::Transform* DoubleEffect() {
    return GameContral::Inst ? GameContral::Inst->DoubleEffect : nullptr;
}

// The main panel shows boost n's button again (1 click, 2 double, 3 cash) when one is open.
void BuffEnded(int index) {
    if (UIRoot* ui = UIRoot::Inst.Get())
        if (MainPanel* m = ui->Get<MainPanel>()) m->ShowBuff(index);
}

}  // namespace

std::shared_ptr<ClickBuff> BuffActions::NewClickBuff() {
    return std::make_shared<ClickBuff>(
        Const::ClickBuffName, Const::ClickBuffTime,
        [] {
            SetShown(ClickHand(), true);
            if (WorldCanvas* wc = WorldCanvas::Inst) {
                // Refreshed before it is shown, so the countdown does not appear with an earlier
                // run's last value; the real seconds left arrive with the frame updates.
                wc->RefreshClickBuffTime(0);
                SetShown(wc->ClickBuffTimeTra, true);
            }
        },
        [](float left) {
            if (WorldCanvas* wc = WorldCanvas::Inst) wc->RefreshClickBuffTime(left);
        },
        [] {
            if (WorldCanvas* wc = WorldCanvas::Inst) SetShown(wc->ClickBuffTimeTra, false);
            SetShown(ClickHand(), false);
            BuffEnded(1);
        });
}

std::shared_ptr<DoubleBuff> BuffActions::NewDoubleBuff() {
    // The null frame action leaves this boost without a countdown; only the effect marks it
    // between start and end.
    return std::make_shared<DoubleBuff>(
        Const::DoubleBuffName, Const::DoubleBuffTime, [] { SetShown(DoubleEffect(), true); }, nullptr,
        [] {
            SetShown(DoubleEffect(), false);
            BuffEnded(2);
        });
}

std::shared_ptr<CashBuff> BuffActions::NewCashBuff() {
    return std::make_shared<CashBuff>(Const::CashBuffName, Const::CashBuffTime, nullptr, nullptr,
                                      [] { BuffEnded(3); });
}
