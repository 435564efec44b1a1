#pragma once
// The scene's directional light (it shines along its object's forward axis) with a soft ambient:
// `ambient` from above, `groundAmbient` from below, blended by the surface's facing.
// The first active one found is used; without any, the renderer uses a light from the upper left.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Light : public Component {
  public:
    Color color{1.f, 0.97f, 0.92f, 1.f};
    float intensity = 0.85f;
    Color ambient{0.55f, 0.58f, 0.66f, 1.f};
    Color groundAmbient{0.35f, 0.33f, 0.32f, 1.f};
    bool shadows = true;  // drawn when the renderer's shadow pass is on
};

}  // namespace eng
