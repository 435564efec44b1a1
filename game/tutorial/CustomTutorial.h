#pragma once
// A step that runs a start action and ends when its event is broadcast.
#include <functional>
#include <string>

#include "game/core/EvtDispatcher.h"
#include "game/tutorial/BaseTutorial.h"

class CustomTutorial : public BaseTutorial {
  public:
    CustomTutorial(TutorialPanel* panel, Events e, std::function<void()> start, std::function<void()> end,
                   std::string info);
    ~CustomTutorial() override;

    Events evt;
    std::function<void()> StartCB;  // may be empty
    std::function<void()> EndCB;    // may be empty
    std::string ShowInfo;           // banner text; may be empty

    void Begin() override;
    void End() override;

  private:
    bool subscribed_ = false;
};
