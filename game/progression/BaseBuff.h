#pragma once
// A timed boost: a name the game asks for, a length in game seconds (-1: endless) and its effects
// as three actions (start, every frame with the seconds left, end). The boost manager runs them.
#include <functional>
#include <string>

class BaseBuff {
  public:
    using Action = std::function<void()>;
    using FrameAction = std::function<void(float)>;

    BaseBuff(std::string name, float duration, Action startCB, FrameAction updataCB, Action endCB);
    virtual ~BaseBuff() = default;

    std::string Name;
    float duration = 0;         // game seconds; -1 means endless
    float startTime = 0;        // the manager's clock when the boost was added
    bool canOverlying = false;  // a second boost of the same class may run beside this one
    Action StartCB;
    FrameAction UpdataCB;  // called with the seconds left (-1 for an endless boost)
    Action EndCB;
    bool unTimeScaled = false;  // kept for content that sets it; the manager ignores it

    virtual void Start();             // runs StartCB
    virtual void Update(float left);  // runs UpdataCB
    virtual void DurationAdd() {}     // after a second boost of this class lengthened this one
    virtual void End();               // runs EndCB
};
