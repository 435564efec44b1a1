#pragma once
// Tween conveniences for UI objects, on the engine's tween facility. Graphic tweens target the
// graphic (Tweens::Kill(graphic) stops them); rectangle tweens target the rectangle's object,
// like every transform tween (Tweens::Kill(transform) stops them). Start values are read when
// the tween first plays.
#include "engine/tween/Tweens.h"

namespace eng {

class Graphic;
class Image;
class RectTransform;

namespace UITweens {

// The graphic's alpha to `alpha`; the other channels are left as they are at each step.
Tween Fade(Graphic* g, float alpha, float duration);
Tween ColorTo(Graphic* g, Color end, float duration);
Tween FillAmount(Image* img, float end, float duration);
Tween AnchorPos(RectTransform* rt, Vec2 end, float duration);
Tween AnchorPosX(RectTransform* rt, float x, float duration);
Tween AnchorPosY(RectTransform* rt, float y, float duration);
Tween SizeDelta(RectTransform* rt, Vec2 end, float duration);

}  // namespace UITweens
}  // namespace eng
