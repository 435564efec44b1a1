#pragma once
// Makes the graphics of its canvas (those whose nearest canvas is this object's) hittable.
#include "engine/core/Component.h"

namespace eng {

class Canvas;

class GraphicRaycaster : public Component {
  public:
    // Hits on this canvas are dropped when something on these layers lies nearer along the ray;
    // the blocker test is EventSystem::blockingQuery (none by default).
    int blockingMask = ~0;
    // Skip graphics turned away from the viewer (rotated to show their back).
    bool ignoreReversedGraphics = true;

    Canvas* canvas() const;
};

}  // namespace eng
