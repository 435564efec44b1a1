/*
 * Builds tweens for common UI properties. Each function supplies a getter, a setter and an end
 * value to On, which starts the tween on the component's engine and tags it with a target. Graphic
 * and image tweens are tagged with the component itself, rectangle tweens with its game object, so
 * code that looks tweens up by target must use the matching one.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::UITweens {
namespace {
template <class T>
Tween On(Component* c, const Object* target, std::function<T()> get, std::function<void(const T&)> set, T end,
         float duration) {
    // A null component, or one without a game object, gives a default Tween; the getter and setter
    // that captured the pointer are then never called.
    if (!c || !c->gameObject()) return {};
    return Tweens::Of(c->engine()).To<T>(std::move(get), std::move(set), end, duration).SetTarget(target);
}
}  // namespace

Tween Fade(Graphic* g, float alpha, float duration) {
    return On<float>(
        g, g, [g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, duration);
}

Tween ColorTo(Graphic* g, Color end, float duration) {
    return On<Color>(
        g, g, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, end, duration);
}

Tween FillAmount(Image* img, float end, float duration) {
    return On<float>(
        img, img, [img] { return img->fillAmount; }, [img](const float& v) { img->SetFillAmount(v); }, end,
        duration);
}

Tween AnchorPos(RectTransform* rt, Vec2 end, float duration) {
    // The target argument is evaluated before On can check for null, hence the test here.
    return On<Vec2>(
        rt, rt ? rt->gameObject() : nullptr, [rt] { return rt->anchoredPosition(); },
        [rt](const Vec2& v) { rt->SetAnchoredPosition(v); }, end, duration);
}

Tween AnchorPosX(RectTransform* rt, float x, float duration) {
    return On<float>(
        rt, rt ? rt->gameObject() : nullptr, [rt] { return rt->anchoredPosition().x; },
        [rt](const float& v) {
            // Reads y afresh at every step, so an AnchorPosY tween running at the same time keeps
            // its progress.
            rt->SetAnchoredPosition({v, rt->anchoredPosition().y});
        },
        x, duration);
}

Tween AnchorPosY(RectTransform* rt, float y, float duration) {
    return On<float>(
        rt, rt ? rt->gameObject() : nullptr, [rt] { return rt->anchoredPosition().y; },
        [rt](const float& v) {
            rt->SetAnchoredPosition({rt->anchoredPosition().x, v});
        },
        y, duration);
}

Tween SizeDelta(RectTransform* rt, Vec2 end, float duration) {
    return On<Vec2>(
        rt, rt ? rt->gameObject() : nullptr, [rt] { return rt->sizeDelta(); },
        [rt](const Vec2& v) { rt->SetSizeDelta(v); }, end, duration);
}

}  // namespace eng::UITweens
