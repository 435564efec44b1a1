/*
 * Wraps a SplineCurve in a component and maps its results to world space. The world queries by
 * distance go through curve(), which rebuilds the cached curve when the fields differ from the
 * ones it was built from.
 */
#include "engine/anim/Spline.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace eng {

const SplineCurve& Spline::curve() {
    // The fields are public and can change without notice, so they are compared on each call. A
    // rebuild overwrites curve_, so a reference returned earlier then shows the new curve.
    if (!built_ || builtPoints_ != points || builtLinear_ != linear || builtClosed_ != closed) {
        curve_ =
            SplineCurve(points, linear ? SplineCurve::Mode::Linear : SplineCurve::Mode::CatmullRom, closed);
        builtPoints_ = points;
        builtLinear_ = linear;
        builtClosed_ = closed;
        built_ = true;
    }
    return curve_;
}

Vec3 Spline::WorldPointAtDistance(float d) {
    return transform()->TransformPoint(curve().PointAtDistance(d));
}

Vec3 Spline::WorldTangentAtDistance(float d) {
    // With w = 0 the object's translation does not touch the direction; its scale does, hence the
    // normalising.
    Vec3 t = Vec3(transform()->WorldMatrix() * Vec4(curve().TangentAtDistance(d), 0.f));
    float l = glm::length(t);
    return l > 0 ? t / l : Vec3(0.f);
}

void Spline::WorldPointAndTangentAtDistance(float d, Vec3& point, Vec3& tangent) {
    const SplineCurve& c = curve();
    const Mat4 world = transform()->WorldMatrix();
    point = Vec3(world * Vec4(c.PointAtDistance(d), 1.f));
    const Vec3 t = Vec3(world * Vec4(c.TangentAtDistance(d), 0.f));
    const float l = glm::length(t);
    tangent = l > 0 ? t / l : Vec3(0.f);
}

Vec3 Spline::WorldPoint(int index) {
    if (points.empty()) return transform()->position();
    index = std::clamp(index, 0, static_cast<int>(points.size()) - 1);
    return transform()->TransformPoint(points[static_cast<size_t>(index)]);
}

COG_COMPONENT(Spline) {
    t.Field("points", &Spline::points).Field("linear", &Spline::linear).Field("closed", &Spline::closed);
}

}  // namespace eng
