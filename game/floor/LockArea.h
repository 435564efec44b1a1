#pragma once
// A blocked region of the board, shown on the world canvas with an unlock button. While locked it
// rejects gears placed over it (its collider lies on the lock-area layer) and keeps the multiplier
// gear it covers locked. Opened by paying its price or, when marked, by a rewarded advertisement;
// once open it stays open for the world (WorldInfo.LockAreas[Index]).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/EvtDispatcher.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

class LockArea : public eng::Component {
  public:
    float Num = 0;                     // price in money (authored)
    std::function<void()> UnlockCB;    // run once when the area has opened
    bool IsADUnlock = false;           // opened by advertisement instead of money (authored)
    eng::Button* UnlockBtn = nullptr;  // child "UnlockBtn"
    eng::Button* ADBtn = nullptr;      // child "ADButton"
    eng::Text* NumTxt = nullptr;       // "UnlockBtn/Text": the price
    int Index = 0;                     // sibling index; indexes the world's record

    void Awake() override;
    void OnDestroy() override;

    void Init();
    bool IsUnlock() const;
    void RefreshBtnState(const EvtArgs& args);
    void UnlockBtnCB();
    void ADBtnCB();

    // True from the moment the area is paid for until its shrink has finished.
    bool IsOpening() const { return opening_; }

    // Outcome of the advertisement requested by ADBtnCB.
    void OnAdResult(bool success);
    // "circuitboard" followed by Index + 1.
    std::string EventName() const;

  private:
    std::vector<bool>* Record() const;
    float Money() const;
    bool PayPrice();
    void MarkOpen();
    void FinishOpen();
    void Disconnect();
    bool opening_ = false;
    int unlockListener_ = 0;
    int adListener_ = 0;
};
