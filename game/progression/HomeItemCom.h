#pragma once
// An item widget of the old home: paid in the world's money, redrawn when the money changes.
#include "game/progression/BaseHomeItemCom.h"

class HomeItemCom : public BaseHomeItemCom {
  protected:
    Events CurrencyEvent() const override { return Events::OnMoneyChange; }
};
