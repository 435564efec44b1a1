/*
 * Runs the cutting cycle from the clip's events. StartCut looks for the item under the knife,
 * Update feeds it the animated Value, and EndCut completes the progress, pays and lets go of the
 * item. End closes the cycle: it snaps the row into place, adds items behind and drops old ones in
 * front. SelectItem starts the row afresh and must follow Awake, which loads the table that
 * Setting is picked from.
 */
#include "game/machines/CuttingMachine.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/machines/BaseConveyor.h"
#include "game/machines/CutItem.h"
#include "game/progression/BuffMgr.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(CuttingMachine) {
    t.Inherits<BaseMachine>()
        .Field("BaseCutItems", &CuttingMachine::BaseCutItems)
        .Field("Value", &CuttingMachine::Value);
}

namespace {
const eng::Vec3 kRight{1, 0, 0};
}  // namespace

void CuttingMachine::Awake() {
    BaseMachine::Awake();
    Cutting = transform()->Find("Machine/GiyotinKnife");
    Conveyor = transform()->Find("Conveyor");
    CumulativeItemNum = 0;
    CuttingNum = -1;
    ItemNum = 0;
    CumulativeValue = -1;
    ItemSettings = ItemSetting::Table();
    // Cut-off pieces neither pile onto each other nor touch the items' ray targets: a few dozen
    // falling pieces stay cheap.
    auto& physics = eng::PhysicsWorld::Of(engine());
    physics.IgnoreLayerCollision(LoosePieceLayer, LoosePieceLayer);
    physics.IgnoreLayerCollision(LoosePieceLayer, CutItemLayer);
    // Needs the animator that BaseMachine::Awake has found.
    BindClipEvents();
}

void CuttingMachine::SelectModel(int index) {
    eng::Transform* models = transform()->Find("Machine/Models");
    ShowOnly(models, index);
    ShowOnly(transform()->Find("Machine/GiyotinKnife/Models"), index);
    ConveyorModel.Reset(ConveyorOfModel(models, index));
}

void CuttingMachine::SelectItem(int index) {
    IsCutting = IsMove = false;
    // Items already gone have empty references and are skipped. DestroySelf is virtual, so a
    // MeatItem also takes along its slices on the conveyor.
    for (auto& item : CutItemQueue)
        if (CutItem* c = item.Get()) c->DestroySelf();
    CumulativeItemNum = 0;
    CuttingNum = -1;
    ItemNum = 0;
    CumulativeValue = -1;
    CutItemQueue.clear();
    CurrentItem.Reset();
    SelectIndex = index;
    // An index past the table (content newer than the code) moves like the last row.
    if (!ItemSettings.empty())
        Setting = ItemSettings[static_cast<size_t>(
            std::clamp(index, 0, static_cast<int>(ItemSettings.size()) - 1))];
    if (Group) Group->SetLocalPosition({0, Group->localPosition().y, 0});
    if (Conveyor) Conveyor->SetLocalPosition({0, Conveyor->localPosition().y, 0});
    // Must come after Setting and ItemNum are in place, because both decide where the new items
    // stand.
    Replenish(10);
    if (animator) animator->Play("Play", 0.f);
}

void CuttingMachine::RefreshCuttingSpeed() {
    if (GameContral* gc = GameContral::Inst) ApplyPower(gc->BasePower, gc->FinalPower());
}

void CuttingMachine::Replenish(int num) {
    // Unlike Setting, the template index is not clamped: an index without a template leaves the
    // row empty.
    if (!Group || SelectIndex < 0 || SelectIndex >= static_cast<int>(BaseCutItems.size())) return;
    const std::string& tmpl = BaseCutItems[static_cast<size_t>(SelectIndex)];
    for (int i = 0; i < num; ++i) {
        eng::GameObject* go = engine().Instantiate(tmpl, Group);
        if (!go) return;
        // Centres lie half a length plus ItemNum pitches to the left: Length 0.5 without a gap
        // gives -0.25, -0.75, -1.25.
        go->transform()->SetLocalPosition(
            -kRight *
            (Setting.Length * 0.5f + (Setting.Length + Setting.Distance) * static_cast<float>(ItemNum)));
        go->name = std::to_string(ItemNum);
        CutItemQueue.emplace_back(go->GetComponent<CutItem>());
        ++ItemNum;
    }
}

void CuttingMachine::Update() {
    float dt = engine().deltaTime();
    if (IsMove) {
        // Scaling by Speed keeps the travel per loop the same when the clip runs faster.
        if (Group) Group->SetLocalPosition(Group->localPosition() + kRight * Setting.MoveSpeed * Speed * dt);
        if (Conveyor)
            Conveyor->SetLocalPosition(Conveyor->localPosition() +
                                       kRight * Setting.ConveyorSpeed * Speed * dt);
        if (BaseConveyor* belt = ConveyorModel.Get()) belt->MoveUpdate(Speed);
    }
    if (IsCutting) UpdataValue(Value);
}

void CuttingMachine::End() {
    ++CuttingNum;
    // The position comes from the count, so frame-time errors do not add up over the cycles. The
    // first End raises CuttingNum from -1 to 0 and puts the row one advance along.
    if (Group)
        Group->SetLocalPosition(
            {Setting.MoveSpeed * static_cast<float>(CuttingNum + 1), Group->localPosition().y, 0});
    // Five items last UnitNum * 5 cycles: with UnitNum 6, five more arrive at counts 30, 60 and so
    // on.
    if (CuttingNum > 0 && CuttingNum % (Setting.UnitNum * 5) == 0) Replenish(5);
    if (++CumulativeValue >= Setting.UnitNum) {
        CumulativeValue = 0;
        // The three items finished last stay on the row; finishing the fourth removes the first.
        if (++CumulativeItemNum > 3 && !CutItemQueue.empty()) {
            CutItem* front = CutItemQueue.front().Get();
            CutItemQueue.pop_front();
            if (front) front->DestroySelf();
        }
    }
}

void CuttingMachine::StartCut() {
    IsCutting = true;
    if (CutItem* hit = ItemUnderKnife())
        CurrentItem.Reset(hit);
    else
        eng::Log::Debug("-1");
    // Lies outside the 0..1 progress range, so the 0 passed below is not taken for a repeat.
    OldValue = -1;
    if (CutItem* item = CurrentItem.Get()) item->StartCut(this);
    UpdataValue(0);
}

CutItem* CuttingMachine::ItemUnderKnife() {
    if (!Cutting) return nullptr;
    // The ray sees only what lies within 10 units below the knife.
    auto hit = eng::PhysicsWorld::Of(engine()).Raycast(Cutting->position(), {0, -1, 0}, 10.f, Const::CutItem);
    if (!hit || !hit->collider) return nullptr;
    // The item's collider may sit on a child of the item.
    for (eng::Transform* t = hit->collider->transform(); t; t = t->parent())
        if (auto* item = t->gameObject()->GetComponent<CutItem>()) return item;
    return nullptr;
}

void CuttingMachine::UpdataValue(float value) {
    if (OldValue == value) return;
    OldValue = Value;
    // With StartValue 0.2, progress 0 becomes -0.25, 0.2 becomes 0 and 0.6 becomes 0.5. StartValue
    // must stay below 1, or the divisor reaches zero.
    if (CutItem* item = CurrentItem.Get())
        item->UpdataValue((value - Setting.StartValue) / (1 - Setting.StartValue));
}

void CuttingMachine::EndCut() {
    IsCutting = false;
    if (CutItem* item = CurrentItem.Get()) item->EndCut();
    UpdataValue(1);
    // A cycle whose ray found no item pays nothing.
    if (CurrentItem.Get()) PayProcessedItem();
    CurrentItem.Reset();
}

void CuttingMachine::AddToConveyor(eng::Transform* t) {
    if (t && Conveyor) t->SetParent(Conveyor, true);
}
