#pragma once
// A stack of paper sheets on the cutting machine's row: as the knife goes through, sheets are
// released from the top of the stack down, in proportion to the knife's progress.
#include <string>
#include <vector>

#include "game/machines/CutItem.h"

class PaperCon : public CutItem {
  public:
    std::vector<eng::Transform*> Papers;  // the sheets under Show, bottom first
    std::string BasePaper;                // the sheet template (authored)
    int OldNum = 0;                       // sheets released in the current cut

    void Awake() override;
    void UpdataValue(float value) override;
    void DestroySelf() override;
    // Authoring: grows the stack under Show to num sheets, each 0.003 above the one below.
    void Creat(int num);
};
