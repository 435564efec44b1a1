#pragma once
// Moves its object along a Spline at `speed` (distance per second of scaled time) from `position`
// (the distance along the spline). At the end it stops (Clamp) or starts over (Loop). The object
// sits at the spline point plus `offset` in the spline's frame there: x to the right, y up, z along
// the direction of travel; with `followRotation` it also faces along the spline.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Spline;

class SplineFollower : public Component {
  public:
    enum class Wrap { Clamp = 0, Loop = 1 };

    float speed = 1.f;
    float position = 0.f;
    int wrap = static_cast<int>(Wrap::Clamp);
    Vec3 offset{0.f};
    bool followRotation = false;
    bool moving = true;
    std::string splinePath;  // scene path of the spline's object, used while no spline is set

    void SetSpline(Spline* s);
    Spline* spline();
    // Puts the object where `position` says, now.
    void Place();
    bool atEnd();  // a clamped follower that reached the end (or the start, going back)

    void Update() override;

  private:
    WeakRef<Spline> spline_;
};

}  // namespace eng
