/*
 * Moves an object along a spline: Update adds the distance travelled this frame to `position`, and
 * Place brings it into range and sets the transform. The spline is held weakly and, while none is
 * set, looked up by its scene path.
 */
#include "engine/anim/SplineFollower.h"

#include <cmath>

#include "engine/anim/Spline.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace eng {

void SplineFollower::SetSpline(Spline* s) {
    spline_.Reset(s);
}

Spline* SplineFollower::spline() {
    // The lookup repeats on each call until it succeeds, and again after the spline is destroyed.
    if (!spline_.Get() && !splinePath.empty())
        if (GameObject* go = engine().Find(splinePath)) spline_.Reset(go->GetComponent<Spline>());
    return spline_.Get();
}

bool SplineFollower::atEnd() {
    Spline* s = spline();
    if (!s || wrap == static_cast<int>(Wrap::Loop)) return false;
    // Standing still counts as going forwards, so speed 0 at the far end reports true.
    return (speed >= 0 && position >= s->length()) || (speed < 0 && position <= 0);
}

void SplineFollower::Place() {
    Spline* s = spline();
    if (!s) return;
    float len = s->length();
    // Flooring also wraps backward travel: on a length of 10, 12 becomes 2 and -1 becomes 9.
    if (wrap == static_cast<int>(Wrap::Loop) && len > 0)
        position -= std::floor(position / len) * len;
    else
        position = std::clamp(position, 0.f, len);
    Vec3 p, fwd;
    s->WorldPointAndTangentAtDistance(position, p, fwd);
    if (speed < 0) fwd = -fwd;
    Vec3 up(0, 1, 0);
    Vec3 right = glm::cross(up, fwd);
    // A zero tangent ends up here as well; normalising a zero-length vector would give NaNs.
    if (glm::length(right) < 1e-5f) right = Vec3(1, 0, 0);  // travelling straight up or down
    right = glm::normalize(right);
    Vec3 realUp = glm::length(fwd) > 0 ? glm::cross(fwd, right) : up;
    transform()->SetPosition(p + right * offset.x + realUp * offset.y + fwd * offset.z);
    if (followRotation && glm::length(fwd) > 0) transform()->SetRotation(glm::quatLookAtLH(fwd, realUp));
}

void SplineFollower::Update() {
    if (!moving || !spline()) return;
    position += speed * engine().deltaTime();
    Place();
}

COG_COMPONENT(SplineFollower) {
    t.Field("speed", &SplineFollower::speed)
        .Field("position", &SplineFollower::position)
        .Field("wrap", &SplineFollower::wrap)
        .Field("offset", &SplineFollower::offset)
        .Field("followRotation", &SplineFollower::followRotation)
        .Field("moving", &SplineFollower::moving)
        .Field("splinePath", &SplineFollower::splinePath);
}

}  // namespace eng
