/*
 * Keeps at most one gear on a slot and merges two of equal level into one of the next. PutDown()
 * either holds the gear or starts a merge: the dropped gear shrinks, and a delayed call to Merge()
 * checks again that both are still available. Hold() ties the two together through LockGearCB, so
 * picking the gear up empties the slot, and SetCurrentGear() keeps IsConnect and the level label
 * in step with the gear held.
 */
#include "game/floor/BirthPlace.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/floor/BaseGear.h"
#include "game/floor/CameraControl.h"
#include "game/floor/GameContral.h"
#include "game/floor/WorldCanvas.h"
#include "game/platform/SDKManager.h"
#include "game/ui/BaseItemCom.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

namespace {
MainPanel* OpenMainPanel() {
    return UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
}
}  // namespace

COG_COMPONENT(BirthPlace) {}

namespace {
void SetLabel(eng::Transform* label, const std::string& text) {
    if (!label) return;
    if (auto* t = label->gameObject()->GetComponent<eng::TextMesh>()) t->text = text;
}
}  // namespace

void BirthPlace::Awake() {
    LV = transform()->Find("LV");
    SetLabel(LV, "");
}

bool BirthPlace::ChackCanPutDown(const BaseGear* gear) const {
    BaseGear* held = CurrentGear();
    if (!held || held == gear) return true;
    return CanMerge(gear);
}

bool BirthPlace::CanMerge(const BaseGear* gear) const {
    BaseGear* held = CurrentGear();
    if (!held || !gear || held == gear || !GameContral::Inst) return false;
    // Gears at the top level never merge, as there is no level above to create.
    return held->LV == gear->LV && gear->LV != GameContral::Inst->MaxGearLV();
}

void BirthPlace::SetCurrentGear(BaseGear* gear) {
    // The old gear is released first, so setting the same gear again still leaves it connected.
    if (BaseGear* old = CurrentGear()) old->IsConnect = false;
    if (gear) {
        gear->IsConnect = true;
        SetLabel(LV, "LV." + std::to_string(gear->LV));
    } else {
        SetLabel(LV, "");
    }
    currentGear.Reset(gear);
    if (MainPanel* mp = OpenMainPanel())
        if (mp->Num) mp->Num->RefreshUI();
}

void BirthPlace::Hold(BaseGear* gear) {
    SetCurrentGear(gear);
    eng::WeakRef<BirthPlace> self(this);
    eng::WeakRef<BaseGear> held(gear);
    gear->LockGearCB = [self, held] {
        BirthPlace* s = self.Get();
        // Does nothing if the slot has meanwhile passed to another gear, so a stale callback
        // cannot empty it.
        if (s && s->CurrentGear() == held.Get()) s->SetCurrentGear(nullptr);
    };
}

void BirthPlace::PutDown(BaseGear* gear) {
    if (!gear) return;
    BaseGear* held = CurrentGear();
    if (!held) {
        Hold(gear);
        return;
    }
    if (held == gear) return;
    // Only a merge partner is taken: a gear returning to a slot that was filled meanwhile stays free.
    if (!CanMerge(gear)) return;
    eng::Tweens::Scale(gear->transform(), eng::Vec3(0.01f), Const::GearMoveTime);
    eng::WeakRef<BirthPlace> self(this);
    eng::WeakRef<BaseGear> dropped(gear);
    // Waits 0.05 s longer than the shrink, and than the move onto the slot started by
    // ReleaseGear(), so both are over. Either object may be gone by then, hence the weak
    // references.
    ToolManager::inst()->DoAction(Const::GearMoveTime + 0.05f, [self, dropped] {
        BirthPlace* s = self.Get();
        BaseGear* g = dropped.Get();
        if (s && g) s->Merge(g);
    });
}

void BirthPlace::Merge(BaseGear* gear) {
    GameContral* gc = GameContral::Inst;
    BaseGear* partner = CurrentGear();
    CameraControl* cam = CameraControl::Inst;
    bool dragged = cam && cam->IsSelect && (cam->TargetGear == gear || cam->TargetGear == partner);
    if (!gc || !partner || partner->LV != gear->LV || dragged) {
        // The partner was picked up (or one of the two is in the finger) during the shrink: no merge.
        gear->transform()->SetLocalScale(eng::Vec3(1.f));
        // If the partner has left, the slot is empty and simply takes the gear.
        if (!CurrentGear() && !dragged) PutDown(gear);
        return;
    }
    EvtDispatcher::Trigger(Events::OnGearMerge);
    // Read before both gears are destroyed; two gears of level 3 give one of level 4.
    int newLv = gear->LV + 1;
    gc->DestroyGrea(gear);
    gc->DestroyGrea(partner);
    CreatGrea(newLv);
    gc->ShowMagerEffect(transform()->position());
    if (SDKManager::Inst) SDKManager::Inst->SendEvent(Const::E_Gear, "achieved", std::to_string(newLv), true);
    WorldInfo* info = DataContral::CurrentWorldInfo();
    // Only a new record goes further: with MergeLV at 4, making a level 3 gear stops here and
    // making a level 5 one is recorded.
    if (!info || newLv <= info->GearLvInfo.MergeLV) return;
    info->GearLvInfo.MergeLV = newLv;
    if (SDKManager::Inst) SDKManager::Inst->SendEvent(Const::E_Gear, "complete", std::to_string(newLv), true);
    if (newLv <= 2)
        info->GearLvInfo.MergeRewardLV = newLv;  // levels 1 and 2 carry no reward
    else if (WorldCanvas::Inst)
        WorldCanvas::Inst->TryShowMergeRewardPanel();
}

void BirthPlace::CreatGrea(int lv) {
    if (!GameContral::Inst) return;
    eng::Vec3 p = transform()->position();
    eng::Transform* t = GameContral::Inst->CreatGrea(lv, {p.x, Const::GearH, p.z});
    if (!t) return;
    t->SetLocalScale(eng::Vec3(0.1f));
    eng::Tweens::Scale(t, eng::Vec3(1.f), 0.25f).SetEase(eng::Ease::OutBack);
    // Held at once, while still growing, so the slot counts as full from this moment.
    if (auto* g = t->gameObject()->GetComponent<BaseGear>()) Hold(g);
}

void BirthPlace::InitChack() {
    eng::Vec3 p = transform()->position();
    // Searches at the height where gears stand, not at the slot's own; the first gear found is
    // adopted.
    std::vector<BaseGear*> found = BaseGear::GearsAround(this, {p.x, Const::GearH, p.z}, 0.5f);
    if (!found.empty()) Hold(found.front());
}
