/*
 * Carries what the machines have in common: turning power into clip speed, paying for a processed
 * item and switching model variants. Awake finds the children and the animator, then Init sets the
 * speed and calls the SelectItem and SelectModel overrides. From there the clip drives the machine
 * through the handlers that BindClipEvents registers, so that call has to come after
 * BaseMachine::Awake.
 */
#include "game/machines/BaseMachine.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/machines/BaseConveyor.h"
#include "game/progression/BuffMgr.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(BaseMachine) {
    t.Field("PointerPath", &BaseMachine::PointerPath).Field("IsMove", &BaseMachine::IsMove);
}

// ShowMoneyPos is read once, so money tips do not follow a machine that is moved later.
void BaseMachine::Awake() {
    IsCutting = IsMove = false;
    Group = transform()->Find("Group");
    Pointer = transform()->Find(PointerPath);
    if (eng::Transform* p = transform()->Find("ShowMoneyPos")) ShowMoneyPos = p->position();
    animator = gameObject()->GetComponent<eng::Animator>();
}

void BaseMachine::Init() {
    // The speed is set before a SelectItem override starts the clip, so the first loop already
    // runs at it.
    RefreshCuttingSpeed();
    WorldModel* world = DataContral::CurrentWorld();
    SelectItem(world && world->Info ? world->Info->CurrentItemIndex : 0);
    SelectModel(world && world->Income.Info ? world->Income.Rank() : 0);
}

float BaseMachine::CycleSpeed(float basePower, float finalPower) {
    if (basePower == 0) return 0;
    // With base 5, final 1 and a MinCuttingValue of at most 4, the cycle is 4 s and the speed 0.5.
    // A negative base can make the cycle negative, which ends as speed 0.
    float floor = std::min(basePower, Const::MinCuttingValue);
    float cycle = std::max(basePower - finalPower, floor);
    return cycle > 0 ? 2.f / cycle : 0.f;
}

void BaseMachine::ApplyPower(float basePower, float finalPower) {
    Speed = CycleSpeed(basePower, finalPower);
    if (animator) animator->SetFloat("Speed", Speed);
}

void BaseMachine::PayProcessedItem() {
    if (GameContral::Inst && !GameContral::Inst->InItsWorld()) return;  // the world is being left
    // Pile, tip and credit need a GameContral, the last two also the panel; the event and the item
    // counter run without them.
    if (GameContral* gc = GameContral::Inst) {
        gc->CreatMoneyPile(false);
        float amount = gc->OnceCuttingProfit();
        if (BuffMgr::Inst().HasBuff(Const::DoubleBuffName)) amount *= 2;
        if (MainPanel* panel = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr) {
            panel->ShowTip(UIRoot::GetUIPos(ShowMoneyPos), amount);
            panel->SetMoney(amount);
        }
    }
    EvtDispatcher::Trigger(Events::OnItemCreat, {});
    if (WorldModel* world = DataContral::CurrentWorld()) world->AddCuttingItemNum();
}

void BaseMachine::ShowOnly(eng::Transform* parent, int index) {
    if (!parent || parent->childCount() == 0) return;
    // A negative index shows the first child.
    index = std::clamp(index, 0, parent->childCount() - 1);
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(i == index);
}

BaseConveyor* BaseMachine::ConveyorOfModel(eng::Transform* models, int index) {
    if (!models || models->childCount() == 0) return nullptr;
    // The same clamp as in ShowOnly keeps the conveyor on the visible model: with 3 models, index
    // 5 means child 2 in both.
    eng::Transform* m = models->GetChild(std::clamp(index, 0, models->childCount() - 1));
    return m ? m->gameObject()->GetComponent<BaseConveyor>() : nullptr;
}

void BaseMachine::BindClipEvents() {
    if (!animator) return;
    animator->AddEventHandler(
        "End", [this] { End(); }, this);
    animator->AddEventHandler(
        "StartCut", [this] { StartCut(); }, this);
    animator->AddEventHandler(
        "EndCut", [this] { EndCut(); }, this);
}
