#pragma once
// Where two circles in the horizontal plane meet. The component only shows the result of its two
// circles; the gears' placement check uses Calculate directly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CircleIntersect : public eng::Component {
  public:
    eng::Vec3 circleA{0.f};
    float radiusA = 1;
    eng::Vec3 circleB{0.f};
    float radiusB = 1;

    // False when the circles do not meet (apart, one inside the other, or the same centre);
    // otherwise the two points, at the height of c1p.
    static bool Calculate(eng::Vec3 c1p, eng::Vec3 c2p, float c1r, float c2r, eng::Vec3& p0, eng::Vec3& p1);
};
