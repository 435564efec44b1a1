#pragma once
// Conversions between screen points, UI rectangles and world space.
// Screen points are in the reference screen (ReferenceScreen), origin top left, y down. A null
// camera means an overlay canvas: world x, y are the screen point with y up.
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Camera.h"

namespace eng {

class RectTransform;

struct ScreenRect {
    Vec2 min{0.f};     // top-left corner of the bounding box
    Vec2 max{0.f};     // bottom-right corner
    Vec2 center{0.f};  // the rectangle's centre, projected
};

class UIGeometry {
  public:
    // The pointer ray through a screen point.
    static Ray ScreenRay(const Camera* cam, Vec2 screen);
    static Vec2 WorldToScreen(const Camera* cam, const Vec3& world);
    // Where the ray meets the rectangle's plane, in its local space, and how far along the ray;
    // false when the ray runs parallel to the plane, points away from it, or the object is
    // scaled flat.
    static bool RayToLocal(const Ray& ray, const RectTransform* rt, Vec2* local, float* distance);
    // The world point of the rectangle's plane under a screen point; false when the plane is
    // not hit (whether the point lies inside the rectangle does not matter).
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rt, Vec2 screen, const Camera* cam,
                                                   Vec3* world);
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rt, Vec2 screen, const Camera* cam,
                                                   Vec2* local);
    // Where the rectangle is on the screen, through its canvas's camera; none when it is in no
    // canvas or its canvas has no camera to be seen through.
    static std::optional<ScreenRect> ScreenRectOf(RectTransform* rt);
};

}  // namespace eng
