#pragma once
// The drive gear: turns permanently and starts the chain walk. One model variant per speed rank.
#include "game/floor/BaseGear.h"

namespace eng {
class Animator;
}

class DefaultGear : public BaseGear {
  public:
    int Index = 0;                      // the model variant shown
    eng::Transform* Models = nullptr;   // child "Models", one child per variant
    eng::Animator* animator = nullptr;  // animator of the shown variant

    void Awake() override;
    void Init() override;
    void SelectModel(int index);
    void RefreshModelSpeed() override;  // animator "Speed" = GearSpeed / -180
    void Update() override;
};
