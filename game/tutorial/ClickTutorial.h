#pragma once
// A step that points the hand at a target (a UI object, or an object of the 3D scene) and ends when
// the target is clicked through the overlay or when `evt` is broadcast. A target that is missing or
// hidden ends the step at once (logged), so the overlay never leaves the player stuck.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/EvtDispatcher.h"
#include "game/tutorial/BaseTutorial.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class ClickTutorial : public BaseTutorial {
  public:
    using TargetFn = std::function<eng::Transform*()>;
    ClickTutorial(TutorialPanel* panel, bool isui, TargetFn function, std::function<void()> onComplete,
                  std::string info, bool changeInfoPos, bool isRotate);
    ClickTutorial(TutorialPanel* panel, bool isui, TargetFn function, Events e,
                  std::function<void()> onComplete, std::string info, bool changeInfoPos, bool isRotate);
    ~ClickTutorial() override;

    TargetFn GetTargetTra;             // finds the target when the step starts
    std::function<void()> OnComplete;  // run when the step ends; may be empty
    eng::WeakRef<eng::GameObject> ClickTarget;
    bool IsUI = true;
    bool ChangeInfoPos = true;
    std::string ShowInfo;  // banner text; empty for none
    Events evt = Events::None;
    bool IsRotate = false;

    void Begin() override;
    void End() override;

  private:
    void PlaceHand();
    void OnEvent(const EvtArgs&) { isFinish = true; }
    bool subscribed_ = false;
};
