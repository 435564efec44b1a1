/*
 * Spends one BendDeformer per cut: StartCut takes the next slice, UpdataValue straightens it with
 * the knife's progress, and EndCut hands it to physics and the conveyor. CuttingMachine can send
 * progress 1 after EndCut, so CurrentObj has to stay set beyond it.
 */
#include "game/machines/MeatItem.h"

#include <algorithm>

#include "engine/anim/BendDeformer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Music.h"
#include "game/machines/CuttingMachine.h"

COG_COMPONENT(MeatItem) {
    t.Inherits<CutItem>().Field("TargetValue", &MeatItem::TargetValue);
}

void MeatItem::Awake() {
    CutItem::Awake();
    Bends.clear();
    if (Show) {
        std::vector<eng::BendDeformer*> found;
        Show->gameObject()->GetComponentsInChildren<eng::BendDeformer>(found, true);
        for (eng::BendDeformer* b : found) Bends.emplace_back(b);
    }
    num = 0;
}

void MeatItem::StartCut(CuttingMachine* machine) {
    CutItem::StartCut(machine);
    if (num < static_cast<int>(Bends.size()))
        CurrentObj = Bends[static_cast<size_t>(num++)];
    else
        CurrentObj.Reset();
}

void MeatItem::UpdataValue(float value) {
    eng::BendDeformer* bend = CurrentObj.Get();
    if (value < 0 || !bend) return;
    // The flag lets the sound start once per cut, at the first progress above 0.
    if (value > 0 && !Cutting) {
        Music::StartCutting(false);
        Cutting = true;
    }
    float t = std::clamp(value, 0.f, 1.f);
    // A TargetValue of 0.3 at half progress gives an offset of 0.15.
    bend->offset = eng::Vec3(0, 0, 1) * (TargetValue + (0 - TargetValue) * t);
    // The exact comparison holds because the machine's final progress is a number divided by
    // itself.
    if (value == 1) {
        Music::PlayMusic("SandChop");
        Music::EndCutting(false);
        Cutting = false;
    }
}

void MeatItem::EndCut() {
    eng::BendDeformer* bend = CurrentObj.Get();
    if (!bend) return;
    if (auto* body = bend->gameObject()->GetComponent<eng::Rigidbody>()) body->SetKinematic(false);
    if (Machine) Machine->AddToConveyor(bend->transform());
}

void MeatItem::DestroySelf() {
    // Slices on the conveyor are no longer children of the slab and would outlive it.
    for (auto& b : Bends)
        if (eng::BendDeformer* bend = b.Get()) engine().Destroy(bend->gameObject());
    Bends.clear();
    CurrentObj.Reset();
    CutItem::DestroySelf();
}
