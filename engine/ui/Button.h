#pragma once
// A clickable object: runs onClick when pressed and released over it while interactable.
// Its target graphic (the Graphic on the same object) is tinted while pressed and while not
// interactable; the renderer reads that through Graphic::DrawColor().
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Button : public PointerHandler {
  public:
    bool interactable = true;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    UIEvent<> onClick;

    // Interactable and active: a click now would run onClick.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // The look the renderer gives the target graphic.
    bool showsDisabled() const { return !interactable; }
    bool pressed() const { return pressed_; }
    Color CurrentTint() const;
    Graphic* targetGraphic() const;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit() override;
    void OnDisable() override { pressed_ = false; }

  private:
    void Press();
    bool pressed_ = false;
};

}  // namespace eng
