#pragma once
// The order in which UI graphics are drawn, back to front; hit testing walks it front to back.
//
// Only graphics that are active and enabled, inside an enabled canvas tree, take part. Sorted by:
//   1. the depth of the camera the canvas is seen through (overlay canvases after every camera),
//   2. the canvas's effective sorting order,
//   3. hierarchy order: a depth-first walk of the scene roots (scene objects, then persistent
//      ones), parents before children, siblings in order; components in order on one object.
#include <vector>

namespace eng {

class Camera;
class Canvas;
class Engine;
class Graphic;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;      // the graphic's nearest canvas
    Canvas* rootCanvas = nullptr;  // its render mode and camera apply
    Camera* camera = nullptr;      // null for overlay
    float cameraDepth = 0;         // +infinity for overlay
    int sortingOrder = 0;
    int hierarchyIndex = 0;
};

class UIDrawOrder {
  public:
    // Lays out every UI tree (canvas placement, rectangles), then lists the graphics back to front.
    static std::vector<UIDrawItem> Collect(Engine& e);
    // Places the root canvases and brings the rectangles of every UI tree up to date (only what
    // changed since the last call is laid out again: see UILayout).
    static void SyncLayout(Engine& e);
};

}  // namespace eng
