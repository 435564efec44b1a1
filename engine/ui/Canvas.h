#pragma once
// A canvas: the root of a drawn UI tree, or a nested canvas that sorts on its own.
//
// Render modes of a root canvas:
//  - Overlay: drawn over everything; covers the reference screen; placed at world (w/2, h/2, 0)
//    with unit scale, so world x, y are screen points with y up.
//  - CameraSpace: a plane `planeDistance` in front of `camera`, facing it and scaled so that the
//    reference screen fills the camera's view. If the camera is inside the canvas's own tree,
//    the camera is placed in front of the canvas instead (the canvas stays where it is). Without
//    a camera it behaves as Overlay.
//  - WorldSpace: a rectangle in the canvas's own plane (its RectTransform, sized by sizeDelta),
//    placed by its game object; seen through `camera`, else Camera::main.
// A nested canvas uses the render mode and camera of its root canvas; it sorts with its own
// sortingOrder when overrideSorting is set, else with its parent canvas's order. Graphics belong
// to their nearest canvas and are hit only when that canvas carries a GraphicRaycaster.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceScreen.h"

namespace eng {

class Camera;
class RectTransform;
class UILayout;

class Canvas : public Component {
  public:
    enum class RenderMode { Overlay, CameraSpace, WorldSpace };

    RenderMode renderMode = RenderMode::Overlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float planeDistance = 100.f;
    Vec2 referenceResolution = ReferenceScreen::Size();
    // Path to the camera object, looked up when `camera` is unset: first below this object, then
    // from the scene roots ("UICamera", "UIRoot/UICamera").
    std::string cameraPath;

    Camera* camera() const;
    void SetCamera(Camera* c);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;    // this one when it is the root
    Canvas* parentCanvas() const;  // the nearest canvas above, null for a root canvas
    RenderMode effectiveRenderMode() const { return rootCanvas()->renderMode; }
    // The sorting order this canvas draws with (its own or inherited).
    int effectiveSortingOrder() const;
    // The camera through which this canvas is seen and hit: null for Overlay.
    Camera* eventCamera() const;

    // Places a root canvas (or its camera) as its render mode says; nothing for nested canvases.
    // Runs every LateUpdate and before each hit test, layout read and draw.
    void UpdatePlacement();

    ~Canvas() override;
    void Awake() override;
    void LateUpdate() override { UpdatePlacement(); }
    // A canvas that covered the whole screen goes on covering it; one of its own size keeps it.
    void OnScreenResize(Vec2 previous) override;
    void OnDestroy() override;

  protected:
    void Attached() override;

  private:
    friend class UILayout;
    WeakRef<Camera> camera_;
    UILayout* layout_ = nullptr;
    int laidRoot_ = -1;  // whether the last layout took it for a root canvas (-1: not laid out yet)
};

// Written by name in templates and scenes.
void to_json(Json& j, const Canvas::RenderMode& v);
void from_json(const Json& j, Canvas::RenderMode& v);

}  // namespace eng
