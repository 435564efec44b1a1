#pragma once
// Belt animation of one machine model: accumulates belt travel while the machine runs.
#include "engine/core/Component.h"

class BaseConveyor : public eng::Component {
  public:
    float Value = 0;  // accumulated belt travel

    void Awake() override {}
    // Adds frame time x multiple to the belt travel.
    virtual void MoveUpdate(float multiple);
};
