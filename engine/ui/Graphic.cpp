/*
 * Looks up a graphic's rectangle and nearest canvas afresh on each call, and works out its drawing
 * colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace eng {

COG_COMPONENT(Graphic) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

Color Graphic::DrawColor() const {
    Color c = color;
    // A button elsewhere, or one that targets another graphic, has no effect here. The tint
    // multiplies each channel, alpha too: 0.5 under a tint of 0.5 draws at 0.25.
    if (const Button* b = gameObject()->GetComponent<Button>(); b && b->targetGraphic() == this) {
        Color t = b->CurrentTint();
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return c;
}

void Graphic::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace eng
