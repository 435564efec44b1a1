/*
 * Converts between screen points, world space and a rectangle's local plane. The two
 * point-in-rectangle queries bring the placement up to date, build a ray from the screen point and
 * intersect it with the plane through RayToLocal. ScreenRectOf goes the other way, projecting the
 * corners and bounding them. A null camera selects the overlay mapping, which only flips y.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Ray UIGeometry::ScreenRay(const Camera* cam, Vec2 screen) {
    if (cam) return cam->ScreenPointToRay(screen);
    // Starts far back on z and looks along +z. On a screen 1080 high, y 100 becomes world y 980.
    return {Vec3(screen.x, ReferenceScreen::Height() - screen.y, -10000.f), Vec3(0, 0, 1)};
}

Vec2 UIGeometry::WorldToScreen(const Camera* cam, const Vec3& world) {
    if (cam) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, ReferenceScreen::Height() - world.y};
}

bool UIGeometry::RayToLocal(const Ray& ray, const RectTransform* rt, Vec2* local, float* distance) {
    Mat4 m = rt->transform()->WorldMatrix();
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    Mat4 inv = glm::inverse(m);
    // The point uses w = 1 and the direction w = 0, so translation affects only the origin. The
    // direction is not normalized again, which keeps t valid on the world ray: at scale 2, an
    // origin z of -10 and direction 1 become -5 and 0.5, and t is still 10.
    Vec3 o = Vec3(inv * Vec4(ray.origin, 1.f));
    Vec3 d = Vec3(inv * Vec4(ray.direction, 0.f));
    if (std::abs(d.z) < 1e-9f) return false;
    float t = -o.z / d.z;  // the same parameter as along the world ray
    if (t < 0) return false;
    Vec3 p = o + d * t;
    if (local) *local = {p.x, p.y};
    if (distance) *distance = t;
    return true;
}

namespace {
void Place(RectTransform* rt) {
    // The root canvas is placed first, since the rectangle is laid out beneath it.
    if (Canvas* c = rt->canvas()) c->rootCanvas()->UpdatePlacement();
    rt->Sync();
}
}  // namespace

bool UIGeometry::ScreenPointToWorldPointInRectangle(RectTransform* rt, Vec2 screen, const Camera* cam,
                                                    Vec3* world) {
    if (!rt) return false;
    Place(rt);
    Ray ray = ScreenRay(cam, screen);
    float t = 0;
    if (!RayToLocal(ray, rt, nullptr, &t)) return false;
    if (world) *world = ray.GetPoint(t);
    return true;
}

bool UIGeometry::ScreenPointToLocalPointInRectangle(RectTransform* rt, Vec2 screen, const Camera* cam,
                                                    Vec2* local) {
    if (!rt) return false;
    Place(rt);
    return RayToLocal(ScreenRay(cam, screen), rt, local, nullptr);
}

std::optional<ScreenRect> UIGeometry::ScreenRectOf(RectTransform* rt) {
    if (!rt) return std::nullopt;
    Canvas* c = rt->canvas();
    if (!c) return std::nullopt;
    Canvas* root = c->rootCanvas();
    root->UpdatePlacement();
    Camera* cam = c->eventCamera();
    if (!cam && root->renderMode == Canvas::RenderMode::WorldSpace) return std::nullopt;
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    ScreenRect out;
    // Starts inverted, so the first corner sets both bounds.
    out.min = Vec2(std::numeric_limits<float>::max());
    out.max = Vec2(std::numeric_limits<float>::lowest());
    for (const Vec3& w : corners) {
        Vec2 s = WorldToScreen(cam, w);
        out.min = glm::min(out.min, s);
        out.max = glm::max(out.max, s);
    }
    UIRect r = rt->rect();
    // Projected separately, because under perspective the centre need not fall in the middle of
    // the bounding box.
    out.center = WorldToScreen(cam, rt->transform()->TransformPoint(Vec3(r.center(), 0.f)));
    return out;
}

}  // namespace eng
