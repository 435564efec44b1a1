#pragma once
// Turns the UI tree into ShapeBatch vertices, in draw order (UIDrawOrder): one batch per run of
// graphics seen through the same camera (null: the screen overlay). Graphic rectangles map to their
// world corners, so world-space canvases land in the scene and overlay canvases on the screen.
//
// Image sprites are drawn as shapes, by name, in any letter case (the graphic's colour fills them):
//   ""  "Square"                  the plain rectangle
//   "Rounded" "RoundedSmall" "RoundedLarge"   corner radius 24 / 12 / 48 (at most half the short side)
//   "Pill"                        fully rounded ends
//   "Circle"                      a disc on the rectangle's short side, centred
//   "Coin"                        a disc with a darker rim
//   "Diamond"                     a rhombus filling the rectangle
//   "Star"  "ArrowUp"  "ArrowDown" "Triangle"
//   "Check"                       a tick in a darker shade on a disc
//   any other name                the vector sprite of that name in the assets (Assets::Sprite,
//                                 sprites/<name>.json) in the centred square; without one (or with a
//                                 faulty one) rounded like "Rounded" (panels and buttons read as such)
// A Button's target image is drawn raised (a darker lip below it) and greyed out while the button
// is not interactable. An Outline on the object outlines its text or borders its image.
#include <string>
#include <vector>

#include "engine/render/ShapeBatch.h"

namespace eng {

class Assets;
class Engine;
class Camera;
class Font;
class Graphic;

struct UiBatch {
    Camera* camera = nullptr;  // null: the screen overlay (world x, y = screen point, y up)
    ShapeBatch shapes;
};

class UiPainter {
  public:
    // Refills `out` in draw order (reusing its batches); lays the UI out as a side effect, like a
    // frame does.
    static void Paint(Engine& e, Font* font, std::vector<UiBatch>& out);
    // One graphic into `batch`, in world space; sprites by name come from `assets` (null: none).
    static void PaintGraphic(Graphic& g, Font* font, Assets* assets, ShapeBatch& batch);
    // The corner radius a sprite name gives a w x h rectangle (< 0: not a rounded-rectangle sprite).
    static float SpriteRadius(const std::string& sprite, float w, float h);
};

}  // namespace eng
