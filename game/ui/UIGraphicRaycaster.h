#pragma once
// The hit tester every panel canvas receives.
#include "engine/ui/GraphicRaycaster.h"

class UIGraphicRaycaster : public eng::GraphicRaycaster {
  public:
    void SetLayerMask(int mask) { blockingMask = mask; }
};
