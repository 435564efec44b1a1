#pragma once
// Advances every enabled Animator once per frame in Phase::PostUpdate with the scaled frame time,
// in the order the animators were enabled.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace eng {

class Animator;

class AnimatorSystem : public Subsystem {
  public:
    explicit AnimatorSystem(Engine& e);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;
    static AnimatorSystem& Of(Engine& e);

    void Add(Animator* a);
    void Remove(Animator* a);
    void OnFrame(Phase phase) override;

  private:
    Engine& engine_;
    std::vector<WeakRef<Animator>> animators_;
};

}  // namespace eng
