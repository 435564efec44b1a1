#pragma once
// The full-screen break the stand-in publisher SDK shows for an advertisement: a dimmed screen,
// a card with the countdown and a progress bar, and a close button in the top right corner.
// Drawn over everything while PublisherSdk::showing() holds a unit; the window sends a press on
// the close button to PublisherSdk::CloseEarly().
#include "engine/core/Math.h"
#include "engine/services/PublisherSdk.h"

namespace eng {

class Font;
class ShapeBatch;

class AdBreakOverlay {
  public:
    // Reference-screen rectangle (x, y, width, height; origin top left) of the close button.
    static Vec4 CloseButtonRect();
    static bool HitsClose(Vec2 screenPoint);
    // Paints the break in reference-screen pixels (y down). `totalSeconds` is the unit's length.
    static void Paint(const PublisherSdk::Showing& showing, float totalSeconds, Font* font,
                      ShapeBatch& batch);
};

}  // namespace eng
