#pragma once
// The click boost: taps the factory by itself while it runs.
// The class alone tells the kind to the manager's lengthening rule.
#include "game/progression/BaseBuff.h"

class ClickBuff : public BaseBuff {
  public:
    using BaseBuff::BaseBuff;
};
