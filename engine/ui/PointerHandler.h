#pragma once
// A component that receives pointer events from the UI event system.
//
// A press goes to the handlers of the nearest object, from the hit graphic's object upwards,
// that has an active and enabled PointerHandler (a handler that ignores the event still takes
// it: a disabled button swallows the click). A click is a press and release over the same
// handler object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Graphic;

struct PointerEventData {
    Vec2 position{0.f};       // screen point of this event
    Vec2 pressPosition{0.f};  // screen point where the press began
    Graphic* hit = nullptr;   // the topmost graphic under the pointer, if any
};

class PointerHandler : public Component {
  public:
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // A press sent to this object directly, as if it were clicked (EventSystem::Submit).
    virtual void OnSubmit() {}
};

}  // namespace eng
