#pragma once
// Base of everything a canvas draws: a coloured rectangle that may take pointer hits.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;  // hit by the pointer (and so blocks what lies below)
    // When set, a hit at a screen point counts only where it returns true: a graphic with holes.
    std::function<bool(Vec2 screen)> hitFilter;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas at or above this object
    // The colour to draw with: `color`, tinted by a Button on this object that targets it
    // (pressed or disabled look).
    Color DrawColor() const;

    void Awake() override;  // adds a RectTransform when the object has none
};

}  // namespace eng
