#pragma once
// An item widget of the new home: paid in diamonds, redrawn when the diamonds change.
#include "game/progression/BaseHomeItemCom.h"

class NewHomeItemCom : public BaseHomeItemCom {
  protected:
    Events CurrencyEvent() const override { return Events::OnDiamondsChange; }
};
