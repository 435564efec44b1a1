#pragma once
// The double boost: money from cuts and gears counts twice while it runs.
// The class alone tells the kind to the manager's lengthening rule.
#include "game/progression/BaseBuff.h"

class DoubleBuff : public BaseBuff {
  public:
    using BaseBuff::BaseBuff;
};
