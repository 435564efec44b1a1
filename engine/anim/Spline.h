#pragma once
// A spline on a game object: points in the object's local space. Distances along it are in local
// units (world units when the object is not scaled); world positions follow the object's transform.
#include <string>
#include <vector>

#include "engine/anim/SplineCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Spline : public Component {
  public:
    std::vector<Vec3> points;
    bool linear = false;  // straight segments instead of Catmull-Rom
    bool closed = false;

    const SplineCurve& curve();  // rebuilt when the fields change
    float length() { return curve().length(); }
    Vec3 WorldPointAtDistance(float d);
    Vec3 WorldTangentAtDistance(float d);  // unit
    // Both of the above (the same values) with one look at the curve and the transform.
    void WorldPointAndTangentAtDistance(float d, Vec3& point, Vec3& tangent);
    Vec3 WorldPoint(int index);  // a control point (clamped index)

  private:
    SplineCurve curve_;
    std::vector<Vec3> builtPoints_;
    bool builtLinear_ = false, builtClosed_ = false, built_ = false;
};

}  // namespace eng
