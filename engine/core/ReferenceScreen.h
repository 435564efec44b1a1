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
    // The screen a framebuffer of that many pixels shows: `width` wide and as tall as the
    // framebuffer's aspect asks, kept within [minHeight, maxHeight] (beyond, the view letterboxes).
    // A framebuffer with no area gives the shortest screen.
    static Vec2 Fit(Vec2 framebuffer, float width, float minHeight, float maxHeight);
};

}  // namespace eng
