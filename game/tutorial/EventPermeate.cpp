/*
 * Hands a click on the tutorial overlay on to the armed target and reports it once through
 * ClickCB.
 */
#include "game/tutorial/EventPermeate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

COG_COMPONENT(EventPermeate) {}

namespace {
bool Inside(eng::GameObject* go, eng::GameObject* root) {
    for (eng::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}
}  // namespace

void EventPermeate::SetTarget(eng::GameObject* t, std::function<void()> action) {
    target.Reset(t);
    ClickCB = std::move(action);
}

void EventPermeate::OnPointerClick(const eng::PointerEventData& d) {
    eng::GameObject* t = target.Get();
    if (!t) return;
    eng::EventSystem& es = eng::EventSystem::Install(engine());
    std::vector<eng::UIRaycastHit> hits = es.Raycast(d.position);
    eng::GameObject* through = nullptr;
    for (const eng::UIRaycastHit& h : hits)
        if (h.gameObject == t) {
            through = t;
            break;
        }
    if (!through) {
        // The search among children is only for a target that cannot be hit itself. If its own
        // graphic takes raycasts and the click missed it, the click is swallowed.
        const eng::Graphic* own = t->GetComponent<eng::Graphic>();
        if (!own || !own->raycastTarget)
            for (const eng::UIRaycastHit& h : hits)
                if (Inside(h.gameObject, t)) {
                    through = t;
                    break;
                }
    }
    if (!through) return;
    // Taken out before Submit, because the button's action may arm a new target through SetTarget;
    // the new callback must be neither run by this click nor cleared.
    std::function<void()> cb = std::move(ClickCB);
    ClickCB = nullptr;
    es.Submit(through);
    if (cb) cb();
}
