#pragma once
// On an effect template: hands its object back to the effect pool `Time` game seconds after
// each spawn.
#include "engine/core/Component.h"

class ParticleDestroySelf : public eng::Component {
  public:
    float Time = 1;
    eng::Component* particle = nullptr;  // the particle system on the object or its first child having one

    void Awake() override;
    void OnEnable() override;
};
