#pragma once
// The boosts the game grants, each with its three actions: what it shows while it runs and what
// comes back when it ends. The main panel's boost buttons and the boost offer panel hand these to
// BuffMgr::AddBuff.
#include <memory>

#include "game/progression/CashBuff.h"
#include "game/progression/ClickBuff.h"
#include "game/progression/DoubleBuff.h"

class BuffActions {
  public:
    // Const::ClickBuffTime: the tap hand and the world canvas's countdown, which taps the factory
    // every Const::OnceClickTime; at its end the click button comes back.
    static std::shared_ptr<ClickBuff> NewClickBuff();
    // Const::DoubleBuffTime: the double-money effect; at its end the double button comes back.
    static std::shared_ptr<DoubleBuff> NewDoubleBuff();
    // Const::CashBuffTime: only keeps the cash button away.
    static std::shared_ptr<CashBuff> NewCashBuff();
};
