/*
 * Plays the shared reward pop-in as one scale tween whose completion switches the effect on.
 */
#include "game/ui/PopIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

void PopIn(eng::Transform* list, eng::Transform* effect) {
    if (effect) effect->gameObject()->SetActive(false);
    if (!list) {
        if (effect) effect->gameObject()->SetActive(true);
        return;
    }
    list->SetLocalScale(eng::Vec3(0.f));
    // The tween ends half a second later, when the effect may already be destroyed, hence the weak
    // reference.
    eng::WeakRef<eng::GameObject> fx(effect ? effect->gameObject() : nullptr);
    eng::Tweens::Scale(list, 1.f, 0.5f).SetEase(eng::Ease::OutBack).OnComplete([fx] {
        if (eng::GameObject* go = fx.Get()) go->SetActive(true);
    });
}
