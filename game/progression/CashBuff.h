#pragma once
// The cash boost: paid at once; while it runs its button stays away.
// The class alone tells the kind to the manager's lengthening rule.
#include "game/progression/BaseBuff.h"

class CashBuff : public BaseBuff {
  public:
    using BaseBuff::BaseBuff;
};
