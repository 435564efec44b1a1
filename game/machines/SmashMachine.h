#pragma once
// The smashing machine: a platform "Machine/Platform" lifts each new item into the moving row
// "Group"; every cycle the row advances by Distance, so the item lifted at one cycle stands under
// the tool "Machine/Tool" the next; the tool's striking collider bursts it (SmashItem), which pays
// one processed item. The clip "Play" calls End, StartCut, EndCut and FinishToTop in each loop.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/machines/BaseMachine.h"

class SmashItem;
class BaseConveyor;

class SmashMachine : public BaseMachine {
  public:
    static constexpr int CutItemLayer = 11;      // items and the tool's striking collider
    static constexpr float StrikeOffset = 0.8f;  // the tool stands this far right of the machine

    std::vector<std::string> BaseSmashItems;             // item template per item index (authored)
    std::deque<eng::WeakRef<SmashItem>> SmashItemQueue;  // created since the selection, oldest first
    float Distance = 1.6f;                               // spacing of the items on the row
    eng::Transform* Platform = nullptr;                  // the lift
    eng::WeakRef<SmashItem> CurrentItem;                 // found under the tool at a strike
    eng::WeakRef<SmashItem> NewItem;                     // the item on the lift
    int CuttingNum = -1;                                 // cycles since selection
    eng::WeakRef<BaseConveyor> Conveyor;                 // belt of the shown model

    void Awake() override;
    void SelectModel(int index) override;
    void SelectItem(int index) override;
    void RefreshCuttingSpeed() override;
    void Update() override;
    void StartCut() override;
    void EndCut() override;
    void End() override;

    // A new item of the selected kind under Group, shown and queued; null without a template.
    SmashItem* CreatItem();
    // Snaps the row to where the finished advance left it.
    void EndMove();
    // The lift has arrived: its item joins the row at the row's height.
    void FinishToTop();
};
