#pragma once
// The old home's scene controller (scene "Home"): the parts bought with the world's money.
#include "game/progression/BaseHomeControl.h"

class HomeControl : public BaseHomeControl {
  public:
    static HomeControl* Inst;  // set when the component is created

    std::vector<BaseHomeItemModel*> Items() const override;  // PlayerModel.HomeItems

    void Awake() override;
    void OnDestroy() override;
};
