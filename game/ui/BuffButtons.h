#pragma once
// The main panel's three boost buttons: released 20 s of game time after the panel opens (or at
// once once released), each offering a rewarded advertisement that starts its boost and keeps the
// button away until the boost has run out. Every release and every return restarts the support
// object's boost-offer timer.
#include "engine/core/Routine.h"

class MainPanel;

class BuffButtons {
  public:
    // Shows the group and the click button; the double button unless the home tutorial is
    // pending; the cash button unless the order tutorial is pending.
    static void InitBuff(MainPanel& m);
    // The 20-second wait on the panel that ends in IsShowBuff and InitBuff (restarted if running).
    static void StartWait(MainPanel& m);
    // Boost `index` ended: 1 click, 2 double, 3 cash (with a fresh amount); others show nothing.
    static void ShowBuff(MainPanel& m, int index);
    // The cash button's visibility and its amount: earning speed x Const::CashBuffValue, or 500
    // without earnings.
    static void ShowCashBuffBtn(MainPanel& m, bool isShow);

    // Advertisement handlers ("autoclick", "double", "cash"): a failure leaves the button as it is.
    static void ClickBuffBtnCB(MainPanel& m);
    static void DoubleBuffBtnCB(MainPanel& m);
    static void CashBuffBtnCB(MainPanel& m);

  private:
    static eng::Routine Wait(MainPanel* m);
};
