/*
 * Turns pointer and submit calls into onClick and a tint; click and submit both go through Press,
 * which checks interactability at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"

namespace eng {

COG_COMPONENT(Button) {
    t.Field("interactable", &Button::interactable)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
}

Graphic* Button::targetGraphic() const {
    return gameObject()->GetComponent<Graphic>();
}

Color Button::CurrentTint() const {
    // Disabled wins over pressed: clearing interactable during a press shows disabledColor at
    // once, although pressed_ is still true.
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    return Color(1, 1, 1, 1);
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
}
void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}
void Button::OnPointerClick(const PointerEventData&) {
    Press();
}
void Button::OnSubmit() {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
