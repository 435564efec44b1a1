#pragma once
// An electric line from the gears to the machine: glowing markers run along its spline while the
// board has gear power. Ten pooled markers per line; each runs 3 s and then returns to the pool.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Spline;
class SplineFollower;
}  // namespace eng

class Line : public eng::Component {
  public:
    static constexpr int MarkerCount = 10;
    static constexpr float MarkerLife = 3.f;  // seconds a marker runs

    eng::Spline* ElectricSpline = nullptr;                           // the spline on the child "Spline"
    std::vector<eng::WeakRef<eng::SplineFollower>> Electrics;        // idle markers
    std::vector<eng::WeakRef<eng::SplineFollower>> RuningElectrics;  // running markers
    float ElectricSpeed = 0;

    void Awake() override;
    // Clones the child "Electric" ten times as hidden idle markers.
    void Init();
    // Sets the marker speed, also of every running marker.
    void ChangeSpeed(float speed);
    // Launches one idle marker from the spline's start; nothing when all ten run.
    void CreatElectric();
};
