#pragma once
// One step of a guided tutorial, played by the tutorial panel: Begin() when the step starts,
// IsFinish() asked every frame, End() in the frame after it reported finished.
class TutorialPanel;

class BaseTutorial {
  public:
    explicit BaseTutorial(TutorialPanel* p) : panel(p) {}
    virtual ~BaseTutorial() = default;
    BaseTutorial(const BaseTutorial&) = delete;
    BaseTutorial& operator=(const BaseTutorial&) = delete;

    TutorialPanel* panel;
    bool isFinish = false;

    virtual bool IsFinish() { return isFinish; }
    virtual void Begin() {}
    virtual void End() {}
};
