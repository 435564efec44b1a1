#pragma once
// The cutting machine: a row of items on "Group" advances one slice per cycle under the knife
// "Machine/GiyotinKnife"; each cut slice rides away on "Conveyor" and pays one processed item.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/machines/BaseMachine.h"
#include "game/machines/ItemSetting.h"

class CutItem;
class BaseConveyor;

class CuttingMachine : public BaseMachine {
  public:
    static constexpr int CutItemLayer = 11;     // the items' ray targets (Const::CutItem)
    static constexpr int LoosePieceLayer = 14;  // slices and sheets of the items

    std::vector<std::string> BaseCutItems;  // item template per item index (authored)
    float Value = 0;                        // knife progress of the current cut, 0..1, animated by the clip
    float OldValue = -1;                    // last progress passed on
    std::vector<ItemSetting> ItemSettings;
    ItemSetting Setting;
    eng::Transform* Cutting = nullptr;               // the knife
    eng::Transform* Conveyor = nullptr;              // carries the cut slices away
    int CuttingNum = -1;                             // cycles completed since the item was selected
    eng::WeakRef<CutItem> CurrentItem;               // the item under the knife during a cut
    std::deque<eng::WeakRef<CutItem>> CutItemQueue;  // items on the row, front first
    int ItemNum = 0;                                 // items created since selection
    int CumulativeValue = -1;                        // cuts of the current item
    int CumulativeItemNum = 0;                       // items fully cut since selection
    eng::WeakRef<BaseConveyor> ConveyorModel;

    void Awake() override;
    void SelectModel(int index) override;
    void SelectItem(int index) override;
    void RefreshCuttingSpeed() override;
    void Update() override;
    void StartCut() override;
    void EndCut() override;
    void End() override;

    // Creates num items behind the last one.
    void Replenish(int num);
    // Re-parents a cut slice to the conveyor, keeping its world position.
    void AddToConveyor(eng::Transform* t);
    // Passes the knife progress on to the item under the knife, relative to where its blade
    // reaches the item: negative before, 1 at the end of the cut.
    void UpdataValue(float value);

  private:
    // The item a ray straight down from the knife finds on the cut-item layer.
    CutItem* ItemUnderKnife();
};
