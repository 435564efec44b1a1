#pragma once
// One object on the cutting machine's row. It shows its low-detail model until the knife first
// reaches it, then its detailed model, and reacts to the knife's progress.
#include "engine/core/Component.h"

namespace eng {
class Transform;
}

class CuttingMachine;

class CutItem : public eng::Component {
  public:
    CuttingMachine* Machine = nullptr;   // set at the first cut
    eng::Transform* Show = nullptr;      // child "Show", the detailed model
    eng::Transform* LowModel = nullptr;  // child "LowModel"
    bool Cutting = false;                // the cutting sound runs

    void Awake() override;
    virtual void StartCut(CuttingMachine* machine);
    virtual void EndCut() {}
    // Knife progress relative to the item: negative before the blade reaches it, 1 at the end.
    virtual void UpdataValue(float value) {}
    virtual void DestroySelf();
};
