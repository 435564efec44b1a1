#pragma once
// The overlay's click area: a click on it is passed to exactly one object, the target, as if the
// target had been clicked directly; every other click on the overlay is swallowed.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace eng {
class GameObject;
}

class EventPermeate : public eng::PointerHandler {
  public:
    eng::WeakRef<eng::GameObject> target;
    std::function<void()> ClickCB;  // run once, at the click that reaches the target

    void SetTarget(eng::GameObject* t, std::function<void()> action);
    // Casts the click against every UI graphic and walks the hits topmost first: at the first hit
    // on the target, the target gets a submit (its button acts) and ClickCB runs. A target without
    // a hittable graphic of its own takes the first hit on one of its children instead.
    void OnPointerClick(const eng::PointerEventData& d) override;
};
