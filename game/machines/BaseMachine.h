#pragma once
// The processing machine at the end of the board: it turns power into a cycle speed for its
// animation clip "Play", and the clip calls back End / StartCut / EndCut at fixed points of each
// loop (one loop lasts 2 s at speed 1). The cutting and the smashing machine derive from it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Transform;
class Animator;
}  // namespace eng

class BaseConveyor;

class BaseMachine : public eng::Component {
  public:
    // Path of the gauge needle below the machine (authored); the world canvas turns it.
    std::string PointerPath = "Machine/Pointer";

    eng::Transform* Pointer = nullptr;
    bool IsCutting = false;  // the knife is in a cut
    bool IsMove = false;     // the row is advancing (set by the clip)
    eng::Transform* Group = nullptr;
    eng::Animator* animator = nullptr;
    eng::Vec3 ShowMoneyPos{0.f};  // world position of the child "ShowMoneyPos"
    int SelectIndex = 0;
    float Speed = 0;  // cycle speed factor, 0 when unpowered

    void Awake() override;
    // Called by the factory controller once the board has been walked: speed, item, model.
    virtual void Init();
    virtual void SelectModel(int index) {}
    virtual void SelectItem(int index) {}
    // Called whenever base or final power changes.
    virtual void RefreshCuttingSpeed() {}
    void Update() override {}
    virtual void StartCut() {}
    virtual void EndCut() {}
    virtual void End() {}

    // Cycle speed for a cycle time of basePower - finalPower seconds; 0 without base power.
    // The boosted cycle time never falls below the floor taps respect (MinCuttingValue, or the
    // base time itself when that is shorter), so a speed upgrade that lowers basePower under a
    // high finalPower neither divides by zero nor runs the clip backwards.
    static float CycleSpeed(float basePower, float finalPower);
    // Speed for these powers, also written to the animator's "Speed" parameter
    // (RefreshCuttingSpeed passes the factory controller's).
    void ApplyPower(float basePower, float finalPower);

    // Pays one processed item: a money pile, the amount (doubled by the double boost) as a tip at
    // ShowMoneyPos and credited through the main panel, OnItemCreat, the world's item counter.
    void PayProcessedItem();

    // Shows only child `index` of `parent`; an index past the last child shows the last one.
    static void ShowOnly(eng::Transform* parent, int index);
    // The conveyor on the model ShowOnly(models, index) shows; null without models.
    static BaseConveyor* ConveyorOfModel(eng::Transform* models, int index);
    // The clip's "End", "StartCut" and "EndCut" calls reach the virtuals of the same names.
    void BindClipEvents();
};
