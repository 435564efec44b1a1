#pragma once
// An outline around a UI text (or a border around a UI image) on the same object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Outline : public Component {
  public:
    Color effectColor{0, 0, 0, 0.6f};
    Vec2 effectDistance{3.f, 3.f};  // width in canvas pixels (the larger of the two is used)
    float width() const { return effectDistance.x > effectDistance.y ? effectDistance.x : effectDistance.y; }
};

}  // namespace eng
