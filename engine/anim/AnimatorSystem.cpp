/*
 * Keeps a list of weak references to animators and advances them in list order during the
 * PostUpdate phase. Of creates the system on first use, and the constructor and destructor tie it
 * to the engine's frame.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace eng {

AnimatorSystem::AnimatorSystem(Engine& e) : engine_(e) {
    engine_.AddSubsystem(Phase::PostUpdate, this);
}
AnimatorSystem::~AnimatorSystem() {
    engine_.RemoveSubsystem(this);
}

AnimatorSystem& AnimatorSystem::Of(Engine& e) {
    if (auto* s = e.Get<AnimatorSystem>()) return *s;
    return *e.Emplace<AnimatorSystem>(e);
}

void AnimatorSystem::Add(Animator* a) {
    Remove(a);
    animators_.emplace_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
    // Slots are emptied, not erased, so a removal during OnFrame leaves the indexes of its loop
    // valid; the next OnFrame sweeps them out.
    for (auto& w : animators_)
        if (w.Get() == a) w.Reset();
}

void AnimatorSystem::OnFrame(Phase) {
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](auto& w) { return !w.Get(); }),
                     animators_.end());
    float dt = engine_.deltaTime();
    size_t n = animators_.size();  // enabled during the pass: from the next frame
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].Get();
        if (a && a->isActiveAndEnabled()) Engine::Guard("Animator", [a, dt] { a->Advance(dt); });
    }
}

}  // namespace eng
