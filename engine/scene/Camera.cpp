/*
 * Derives view and projection matrices from the object's transform and the lens fields, and uses
 * them to map world points to the screen and screen points to world rays. The screen has y down
 * while clip space has y up, so both directions flip y. The static main pointer is claimed in
 * OnEnable and given up in OnDisable.
 */
#include "engine/scene/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace eng {

Camera* Camera::main = nullptr;

COG_COMPONENT(Camera) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("screenSize", &Camera::screenSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearColor", &Camera::clearColor);
}

void Camera::OnEnable() {
    // An active holder keeps the role, so a second camera of that name does not displace it.
    if (gameObject()->name == "Main Camera" && (!main || !main->isActiveAndEnabled())) main = this;
}

void Camera::OnDisable() {
    // No successor is chosen here; main stays null until a camera of that name is enabled.
    if (main == this) main = nullptr;
}

void Camera::OnScreenResize(Vec2 previous) {
    if (screenSize == previous) screenSize = ReferenceScreen::Size();
}

Mat4 Camera::ViewMatrix() const {
    // The camera looks along its +z axis with +y up (left-handed world, as content is authored).
    const Transform* t = transform();
    Vec3 pos = t->position();
    return glm::lookAtLH(pos, pos + t->forward(), t->up());
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        // A size of 5 on a 540 x 960 screen shows 10 units of height and 5.625 of width.
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1.f);
    Vec4 clip = ProjectionMatrix() * view;
    // In perspective, w is 0 for points level with the camera, which have no place on the screen.
    if (clip.w == 0) return {0, 0, view.z};
    Vec3 ndc = Vec3(clip) / clip.w;
    // On a 540 x 960 screen, ndc (0, 0.5) becomes (270, 240).
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (1.f - (ndc.y * 0.5f + 0.5f)) * screenSize.y, view.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    Ray r = ScreenPointToRay({screen.x, screen.y});
    if (orthographic) return r.GetPoint(screen.z);
    // screen.z is the depth along the view axis, not the ray length
    float cosA = glm::dot(r.direction, transform()->forward());
    return r.GetPoint(cosA != 0 ? screen.z / cosA : screen.z);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    float nx = screen.x / screenSize.x * 2.f - 1.f;
    float ny = 1.f - screen.y / screenSize.y * 2.f;
    Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // The pixel is unprojected at clip depths -1 and 1, the near and far planes, so the ray starts
    // on the near plane.
    Vec4 a = inv * Vec4(nx, ny, -1.f, 1.f);
    Vec4 b = inv * Vec4(nx, ny, 1.f, 1.f);
    Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

}  // namespace eng
