#pragma once
// A polyline drawn as a glowing ribbon facing the camera, with round ends: a bright core of `width`
// and a soft halo around it. Points are in the object's local space; widths are in the same units
// (scaled with the object). A single point draws a round dot of that width.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class LineRenderer : public Component {
  public:
    std::vector<Vec3> points;
    float startWidth = 0.1f;  // at the first point; the width runs linearly to endWidth at the last
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    // Halo width as a multiple of the core's half width on each side (0: no halo); the halo carries
    // `glowAlpha` of the line's alpha and fades to nothing at its rim.
    float glow = 1.5f;
    float glowAlpha = 0.35f;
    bool visible = true;

    // The colour and width at point i of n (0 and 1 for a single point).
    Color ColorAt(size_t i) const;
    float WidthAt(size_t i) const;
};

}  // namespace eng
