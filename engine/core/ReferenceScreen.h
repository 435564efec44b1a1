#pragma once
// The screen the game is laid out on, in screen points: cameras, canvases, the letterboxed
// viewport and the overlays all measure against it. The game sets it once at boot, before it
// creates a camera or a canvas; until then it is a neutral unit square.
#include "engine/core/Math.h"

namespace eng {

class ReferenceScreen {
  public:
    static Vec2 Size();
    static float Width();
    static float Height();
    // Sizes that are not positive are ignored: every projection divides by them.
    static void Set(Vec2 size);
};

}  // namespace eng
