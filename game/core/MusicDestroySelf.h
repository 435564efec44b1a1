#pragma once
// On a sound template: hands its object back to the sound pool `Time` game seconds after each spawn.
#include "engine/core/Component.h"

class MusicDestroySelf : public eng::Component {
  public:
    float Time = 1;
    void OnEnable() override;
};
