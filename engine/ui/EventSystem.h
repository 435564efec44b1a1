#pragma once
// The UI event system: hit tests the pointer against every canvas and delivers presses and
// clicks to PointerHandlers (buttons, input fields ...).
//
// It listens to eng::Input ahead of every other listener. On a press it finds the graphics
// under the point (Raycast), sets Input::pressOverUI when there is any, and presses the handler
// object of the topmost one (see PointerHandler). On the release it sends pointer-up to that
// object and, when the topmost graphic under the release point leads to the same object, a click.
//
// Hit order (topmost first) is the reverse of UIDrawOrder: camera depth (overlay canvases above
// everything), then the canvas's sorting order, then hierarchy order, later above earlier. A
// graphic is hit when it is a raycast target, active and enabled, its nearest canvas has an
// active GraphicRaycaster, and the pointer ray meets its rectangle (edges included) in front of
// the camera; a raycaster that ignores reversed graphics skips those turned away from the viewer.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"

namespace eng {

class Canvas;
class Graphic;
class InputField;
class PointerHandler;

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;  // the graphic's nearest canvas
    Vec3 worldPosition{0.f};   // where the ray met the graphic
    float distance = 0;        // along the ray from the camera (overlay: from far in front)
    int sortingOrder = 0;
    float cameraDepth = 0;
};

class EventSystem : public Subsystem {
  public:
    // Listens to `input` when given (it may be null: Raycast and Submit still work).
    EventSystem(Engine& e, Input* input);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The engine's event system, created on first use over the engine's Input service (if any).
    static EventSystem& Install(Engine& e);

    // Every graphic under a screen point, topmost first.
    std::vector<UIRaycastHit> Raycast(Vec2 screen);
    // The nearest object at or above `go` with an active and enabled PointerHandler; null if none.
    static GameObject* HandlerObject(GameObject* go);
    // Sends a press to the handlers on `go` itself, as if it were clicked (a button acts when it
    // is interactable). Returns whether any handler was there.
    bool Submit(GameObject* go);

    // The object the current press went to; null when none.
    GameObject* pressedObject() const { return pressed_.Get(); }

    InputField* focusedField() const;
    // Moves the focus; the field that loses it ends its edit.
    void SetFocusedField(InputField* f);

    // Optional blocker test for GraphicRaycaster::blockingMask: the distance along the ray to the
    // nearest object on the mask's layers, or none.
    std::function<std::optional<float>(const Ray&, int mask)> blockingQuery;

    // Delivers one pointer event (what the Input listener does).
    void HandlePointer(const Input::PointerEvent& ev);
    void OnFrame(Phase phase) override;  // end of frame: lays out the UI for the renderer and readers

  private:
    template <class F>
    void ForHandlers(GameObject* go, F&& f);
    Engine& engine_;
    Input* input_;
    std::shared_ptr<bool> alive_;
    WeakRef<GameObject> pressed_;
    Vec2 pressPos_{0.f};
    WeakRef<InputField> focused_;
};

}  // namespace eng
