#pragma once
// Draws a mesh generated from its description (MeshDesc.h) with a flat-shaded colour material.
// The game changes the look through these fields only; the renderer reads them every frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MeshDesc.h"

namespace eng {

class MeshRenderer : public Component {
  public:
    MeshDesc desc;
    Color color{0.8f, 0.8f, 0.8f, 1.f};
    Color emission{0, 0, 0, 0};  // added after lighting (glowing parts); alpha unused
    bool inactive = false;       // shown in the grey "switched off" tint
    bool visible = true;
    // Drawn into the shadow map. Switch it off for the ground (boards, tiles, floors): they only
    // receive shadows, and on a software renderer every caster costs its area again.
    bool castShadows = true;
    // A stripe pattern along the surface's v coordinate (stripes per unit; 0: none), in stripeColor;
    // textureOffset shifts the pattern (a moving belt scrolls it).
    float stripes = 0;
    Color stripeColor{0, 0, 0, 1};
    Vec2 textureOffset{0.f};

    static constexpr Color kInactiveTint{0.55f, 0.56f, 0.58f, 1.f};
    // The colour the renderer shades: `color`, or the grey tint while `inactive`.
    Color ShadedColor() const;
};

}  // namespace eng
