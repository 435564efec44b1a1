#pragma once
// A gear slot: new gears appear here, gears are stored and merged. Holds at most one gear, which it
// does not own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BaseGear;

class BirthPlace : public eng::Component {
  public:
    eng::Transform* LV = nullptr;        // child "LV", the level label
    eng::WeakRef<BaseGear> currentGear;  // reads as none once the gear is destroyed

    void Awake() override;
    bool IsFull() const { return currentGear.Get() != nullptr; }
    bool ChackCanPutDown(const BaseGear* gear) const;
    bool CanMerge(const BaseGear* gear) const;
    void PutDown(BaseGear* gear);
    void CreatGrea(int lv);
    void InitChack();  // after a restore, adopts the gear standing on the slot

  private:
    BaseGear* CurrentGear() const { return currentGear.Get(); }
    void SetCurrentGear(BaseGear* gear);
    void Hold(BaseGear* gear);  // CurrentGear = gear, and picking it up frees the slot
    void Merge(BaseGear* gear);
};
