#pragma once
// The boot component of the start scene: opens the loading panel, starts the SDK facade, loads the
// tables and records, waits for the SDK's ready notice, starts the long-lived services and requests
// the current world's scene.
#include "engine/core/Component.h"

class S0 : public eng::Component {
  public:
    void Start() override;

  private:
    void OnDataLoaded();
    static eng::Routine WaitForSdkThenEnter(S0* self);
};
