/*
 * Plays a tutorial step made of a start action, a wait for one event and an end action.
 */
#include "game/tutorial/CustomTutorial.h"

#include "game/tutorial/TutorialPanel.h"

CustomTutorial::CustomTutorial(TutorialPanel* p, Events e, std::function<void()> start,
                               std::function<void()> end, std::string info)
    : BaseTutorial(p), evt(e), StartCB(std::move(start)), EndCB(std::move(end)), ShowInfo(std::move(info)) {}

CustomTutorial::~CustomTutorial() {
    if (subscribed_) EvtDispatcher::RemoveListener(evt, EvtHandler::Lambda(this, [](const EvtArgs&) {}));
}

void CustomTutorial::Begin() {
    if (!ShowInfo.empty()) panel->ShowInfoScrollBanner(ShowInfo, true);
    if (StartCB) StartCB();
    // Subscribed after StartCB, so an event broadcast during the start action does not end the
    // step. StartCB may set isFinish itself to skip the step; End then removes the listener as
    // usual.
    EvtDispatcher::AddListener(evt, EvtHandler::Lambda(this, [this](const EvtArgs&) { isFinish = true; }));
    subscribed_ = true;
}

void CustomTutorial::End() {
    panel->HideInfoScrollBanner();
    if (EndCB) EndCB();
    EvtDispatcher::RemoveListener(evt, EvtHandler::Lambda(this, [](const EvtArgs&) {}));
    subscribed_ = false;
}
