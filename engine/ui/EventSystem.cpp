/*
 * Turns pointer presses and releases from Input into calls on PointerHandler components. Each
 * event is raycast through the UI draw items from the top down, and the first hit leads to the
 * nearest object, itself or an ancestor, with an active handler. A press stores that object in
 * pressed_; the release goes back to it and counts as a click only when it lands on the same
 * object. A press outside the focused InputField ends its focus.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIGeometry.h"

namespace eng {

EventSystem::EventSystem(Engine& e, Input* input)
    : engine_(e), input_(input), alive_(std::make_shared<bool>(true)) {
    engine_.AddSubsystem(Phase::EndOfFrame, this);
    if (input_) {
        // Input keeps the listener and may call it after this object is gone, so the flag is held
        // weakly and tested before this is used.
        std::weak_ptr<bool> alive = alive_;
        input_->AddListenerFirst([this, alive](const Input::PointerEvent& ev) {
            if (auto a = alive.lock(); a && *a) HandlePointer(ev);
        });
    }
}

EventSystem::~EventSystem() {
    *alive_ = false;  // the Input may already be gone: its listener just goes quiet
    engine_.RemoveSubsystem(this);
}

EventSystem& EventSystem::Install(Engine& e) {
    // Returning the existing system keeps a second Install from adding another listener, which
    // would handle each event twice.
    if (EventSystem* es = e.Get<EventSystem>()) return *es;
    return *e.Emplace<EventSystem>(e, e.Get<Input>());
}

std::vector<UIRaycastHit> EventSystem::Raycast(Vec2 screen) {
    std::vector<UIDrawItem> items = UIDrawOrder::Collect(engine_);
    std::vector<UIRaycastHit> hits;
    // Walks the draw order backwards, so hits runs from topmost to bottommost and front() is what
    // the user sees under the pointer.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget) continue;
        auto* rc = it->canvas->gameObject()->GetComponent<GraphicRaycaster>();
        if (!rc || !rc->isActiveAndEnabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        Ray ray = UIGeometry::ScreenRay(it->camera, screen);
        // A graphic faces the viewer when its forward points along the ray; zero or less means it
        // is seen edge-on or from behind.
        if (rc->ignoreReversedGraphics && glm::dot(g->transform()->forward(), ray.direction) <= 0) continue;
        Vec2 local;
        float dist = 0;
        if (!UIGeometry::RayToLocal(ray, rt, &local, &dist)) continue;
        if (!rt->rect().Contains(local)) continue;
        if (g->hitFilter && !g->hitFilter(screen)) continue;
        // A blocker hides only what lies behind it: at distance 3 it hides a graphic at 5 but not
        // one at 2. Items without a camera are not tested.
        if (blockingQuery && rc->blockingMask != 0 && it->camera) {
            if (auto b = blockingQuery(ray, rc->blockingMask); b && *b < dist) continue;
        }
        hits.push_back(
            {g, g->gameObject(), it->canvas, ray.GetPoint(dist), dist, it->sortingOrder, it->cameraDepth});
    }
    return hits;
}

// Climbs so that a press on a label reaches the button around it. Disabled handlers are passed
// over, but a Button that is merely not interactable still stops the climb.
GameObject* EventSystem::HandlerObject(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* h = ComponentCast<PointerHandler>(c.get());
            if (h && h->isActiveAndEnabled()) return t->gameObject();
        }
    }
    return nullptr;
}

template <class F>
void EventSystem::ForHandlers(GameObject* go, F&& f) {
    // Handlers may destroy components or add new ones, so weak references are gathered first and
    // each is checked again just before its call.
    std::vector<WeakRef<PointerHandler>> hs;
    for (auto& c : go->components())
        if (auto* h = ComponentCast<PointerHandler>(c.get())) hs.emplace_back(h);
    for (auto& w : hs)
        if (PointerHandler* h = w.Get(); h && h->isActiveAndEnabled())
            Engine::Guard("UI pointer handler", [&] { f(h); });
}

bool EventSystem::Submit(GameObject* go) {
    if (!go) return false;
    bool any = false;
    ForHandlers(go, [&](PointerHandler* h) {
        any = true;
        h->OnSubmit();
    });
    // True means an active handler was called, not that it acted: a non-interactable Button also
    // gives true.
    return any;
}

InputField* EventSystem::focusedField() const {
    return focused_.Get();
}

void EventSystem::SetFocusedField(InputField* f) {
    InputField* old = focused_.Get();
    if (old == f) return;
    // Focus moves before EndEdit runs, so code called from there already sees the new field.
    focused_.Reset(f);
    if (old) old->EndEdit();
}

void EventSystem::HandlePointer(const Input::PointerEvent& ev) {
    using Kind = Input::PointerEvent::Kind;
    if (ev.kind == Kind::Move) return;
    std::vector<UIRaycastHit> hits = Raycast(ev.pos);
    Graphic* top = hits.empty() ? nullptr : hits.front().graphic;
    GameObject* over = hits.empty() ? nullptr : HandlerObject(hits.front().gameObject);
    if (ev.kind == Kind::Down) {
        // Any hit counts here, even a graphic with no handler above it.
        if (input_) input_->pressOverUI = !hits.empty();
        pressPos_ = ev.pos;
        pressed_.Reset(over);
        if (InputField* f = focused_.Get(); f && f->gameObject() != over) SetFocusedField(nullptr);
        if (over) {
            PointerEventData d{ev.pos, pressPos_, top};
            ForHandlers(over, [&](PointerHandler* h) { h->OnPointerDown(d); });
        }
        return;
    }
    GameObject* pressed = pressed_.Get();
    // Cleared at once so that one press pairs with one release; a release without a press stops at
    // the test below.
    pressed_.Reset();
    if (!pressed) return;
    PointerEventData d{ev.pos, pressPos_, top};
    // Sent even when the pointer was released elsewhere, which is how a Button drops its pressed
    // look after a drag off it.
    ForHandlers(pressed, [&](PointerHandler* h) { h->OnPointerUp(d); });
    if (over == pressed) ForHandlers(pressed, [&](PointerHandler* h) { h->OnPointerClick(d); });
}

void EventSystem::OnFrame(Phase) {
    UIDrawOrder::SyncLayout(engine_);
}

}  // namespace eng
