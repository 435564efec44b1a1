/*
 * Plays a tutorial step that marks a target and waits for a click or an event. Begin looks the
 * target up, arms the panel with it and installs a per-frame callback that keeps the hand on it.
 * The click, the event and a lost target all just set isFinish; the panel notices that in its
 * Update and calls End, which undoes what Begin set up.
 */
#include "game/tutorial/ClickTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ToolManager.h"
#include "game/tutorial/TutorialPanel.h"

namespace {
// Makes the handler passed to RemoveListener. Its body is empty and differs from the one that was
// added, so the removal relies on the owner pointer, which must be the same this.
EvtHandler Handler(const void* owner) {
    return EvtHandler::Lambda(owner, [](const EvtArgs&) {});
}
}  // namespace

ClickTutorial::ClickTutorial(TutorialPanel* p, bool isui, TargetFn function, std::function<void()> onComplete,
                             std::string info, bool changeInfoPos, bool isRotate)
    : ClickTutorial(p, isui, std::move(function), Events::None, std::move(onComplete), std::move(info),
                    changeInfoPos, isRotate) {}

ClickTutorial::ClickTutorial(TutorialPanel* p, bool isui, TargetFn function, Events e,
                             std::function<void()> onComplete, std::string info, bool changeInfoPos,
                             bool isRotate)
    : BaseTutorial(p),
      GetTargetTra(std::move(function)),
      OnComplete(std::move(onComplete)),
      IsUI(isui),
      ChangeInfoPos(changeInfoPos),
      ShowInfo(std::move(info)),
      evt(e),
      IsRotate(isRotate) {}

ClickTutorial::~ClickTutorial() {
    if (subscribed_) EvtDispatcher::RemoveListener(evt, Handler(this));
}

void ClickTutorial::PlaceHand() {
    eng::GameObject* t = ClickTarget.Get();
    if (!t) return;
    eng::Vec3 p = t->transform()->position();
    if (IsUI)
        p.z = 0;
    else
        p = ToolManager::GetUIPos(p);
    panel->MoveFocus(p);
}

void ClickTutorial::Begin() {
    if (!ShowInfo.empty()) panel->ShowInfoScrollBanner(ShowInfo, ChangeInfoPos);
    eng::Transform* t = GetTargetTra ? GetTargetTra() : nullptr;
    if (!t || !t->gameObject()->activeInHierarchy()) {
        // Nothing to point at: the step ends and the game goes on.
        eng::Log::Error("tutorial '{}' step {}: its target is {}; the step is skipped", panel->tutorialName,
                        panel->index + 1, t ? "hidden" : "missing");
        // The event is not subscribed yet at this point, but the banner may be showing; End still
        // runs and hides it.
        isFinish = true;
        return;
    }
    ClickTarget.Reset(t->gameObject());
    PlaceHand();
    panel->SetTarget(IsUI, IsRotate, t->gameObject(), [this] { isFinish = true; });
    panel->OnUpdate = [this] {
        eng::GameObject* g = ClickTarget.Get();
        if (!g || !g->activeInHierarchy()) {
            // A click may itself close the target, as a close button does; the step is then
            // already finished and nothing is logged.
            if (isFinish) return;
            eng::Log::Error("tutorial '{}' step {}: its target went away; the step ends", panel->tutorialName,
                            panel->index + 1);
            isFinish = true;
            return;
        }
        PlaceHand();
    };
    if (evt != Events::None) {
        EvtDispatcher::AddListener(evt,
                                   EvtHandler::Lambda(this, [this](const EvtArgs&) { isFinish = true; }));
        subscribed_ = true;
    }
}

void ClickTutorial::End() {
    if (subscribed_) EvtDispatcher::RemoveListener(evt, Handler(this));
    subscribed_ = false;
    panel->HideInfoScrollBanner();
    // The callback captures this step, so it must be gone before the step is. OnComplete runs
    // last, when the panel no longer holds anything of this step.
    panel->OnUpdate = nullptr;
    panel->RevokeTarget(IsUI);
    if (OnComplete) OnComplete();
}
