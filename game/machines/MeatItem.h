#pragma once
// A slab on the cutting machine's row, cut into slices: each cut bends its current slice away
// (the bend eases from TargetValue to none as the knife goes through) and drops it onto the
// conveyor. A slab whose slices are used up is cut without effect.
#include <vector>

#include "engine/core/Object.h"
#include "game/machines/CutItem.h"

namespace eng {
class BendDeformer;
}

class MeatItem : public CutItem {
  public:
    float TargetValue = 0.3f;                            // bend offset at the start of a cut (authored)
    std::vector<eng::WeakRef<eng::BendDeformer>> Bends;  // one per slice, under Show in order
    int num = 0;                                         // slices taken so far
    eng::WeakRef<eng::BendDeformer> CurrentObj;          // the slice being cut

    void Awake() override;
    void StartCut(CuttingMachine* machine) override;
    void EndCut() override;
    void UpdataValue(float value) override;
    // Destroys every slice, also those already riding on the conveyor, then the slab.
    void DestroySelf() override;
};
