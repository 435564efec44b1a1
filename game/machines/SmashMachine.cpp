/*
 * Moves a row of smash items along in time with the clip. EndCut creates the next item on
 * Platform, FinishToTop hands it to Group, Update advances the row, and End snaps it into place
 * and counts the cycle. StartCut only looks up the item at the strike point; bursting and payment
 * come from SmashItem's own trigger. SelectItem starts the row afresh and relies on the children
 * and the animator found in Awake.
 */
#include "game/machines/SmashMachine.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Const.h"
#include "game/floor/GameContral.h"
#include "game/machines/BaseConveyor.h"
#include "game/machines/SmashItem.h"

COG_COMPONENT(SmashMachine) {
    t.Inherits<BaseMachine>().Field("BaseSmashItems", &SmashMachine::BaseSmashItems);
}

namespace {
const eng::Vec3 kRight{1, 0, 0};
const eng::Vec3 kUp{0, 1, 0};
}  // namespace

void SmashMachine::Awake() {
    BaseMachine::Awake();
    Distance = 1.6f;
    Platform = transform()->Find("Machine/Platform");
    // Stays at -1 until an item is selected, and EndCut creates nothing while the count is not
    // positive.
    CuttingNum = -1;
    BindClipEvents();
    if (animator)
        animator->AddEventHandler(
            "FinishToTop", [this] { FinishToTop(); }, this);
}

void SmashMachine::SelectModel(int index) {
    eng::Transform* models = transform()->Find("Machine/Models");
    ShowOnly(models, index);
    ShowOnly(transform()->Find("Machine/Tool"), index);
    ShowOnly(transform()->Find("Machine/Platform/Models"), index);
    Conveyor.Reset(ConveyorOfModel(models, index));
}

void SmashMachine::SelectItem(int index) {
    IsCutting = IsMove = false;
    // Burst items that are still shrinking are in the queue too and go with the rest.
    while (!SmashItemQueue.empty()) {
        SmashItem* item = SmashItemQueue.front().Get();
        SmashItemQueue.pop_front();
        if (item) item->DestroySelf();
    }
    CurrentItem.Reset();
    NewItem.Reset();
    if (Group) Group->SetLocalPosition(kRight * 0.8f);
    SelectIndex = index;
    CuttingNum = 0;
    if (animator) animator->Play("Play", 0.f);
    IsMove = true;
    // The first item skips the platform: at -1.6 in a row standing at 0.8, it starts 0.8 to the
    // left of the row's parent.
    if (SmashItem* first = CreatItem()) first->transform()->SetLocalPosition(-kRight * Distance);
    // Runs with CuttingNum 0, so EndMove leaves the row at 0.8 and the count becomes 1.
    End();
}

void SmashMachine::RefreshCuttingSpeed() {
    if (GameContral* gc = GameContral::Inst) ApplyPower(gc->BasePower, gc->FinalPower());
}

SmashItem* SmashMachine::CreatItem() {
    if (!Group || SelectIndex < 0 || SelectIndex >= static_cast<int>(BaseSmashItems.size())) return nullptr;
    eng::GameObject* go = engine().Instantiate(BaseSmashItems[static_cast<size_t>(SelectIndex)], Group);
    if (!go) return nullptr;
    go->SetActive(true);
    SmashItem* item = go->GetComponent<SmashItem>();
    // An object without the component could not enter the queue, and SelectItem would never remove
    // it.
    if (!item) {
        eng::Log::Error("SmashMachine: {} has no SmashItem",
                        BaseSmashItems[static_cast<size_t>(SelectIndex)]);
        engine().Destroy(go);
        return nullptr;
    }
    SmashItemQueue.emplace_back(item);
    return item;
}

void SmashMachine::Update() {
    if (!IsMove) return;
    // At speed 1 the row covers one Distance per second, half of the 2 s loop.
    if (Group)
        Group->SetLocalPosition(Group->localPosition() + kRight * Distance * Speed * engine().deltaTime());
    if (BaseConveyor* belt = Conveyor.Get()) belt->MoveUpdate(Speed);
}

void SmashMachine::End() {
    EndMove();
    ++CuttingNum;
    CurrentItem.Reset();
}

void SmashMachine::EndMove() {
    // When the first advance ends CuttingNum is 1, so the row lands on 1.6 + 0.8 = 2.4 whatever
    // the frame times added up to.
    if (CuttingNum > 0 && Group)
        Group->SetLocalPosition(kRight * (Distance * static_cast<float>(CuttingNum) + 0.8f));
}

void SmashMachine::StartCut() {
    IsCutting = true;
    // Starting 3 above the machine's origin, the 10 unit ray reaches 7 below it.
    eng::Vec3 from = transform()->position() + kRight * StrikeOffset + kUp * 3.f;
    auto hit = eng::PhysicsWorld::Of(engine()).Raycast(from, -kUp, 10.f, Const::CutItem);
    SmashItem* found = nullptr;
    if (hit && hit->collider)
        for (eng::Transform* t = hit->collider->transform(); t && !found; t = t->parent())
            found = t->gameObject()->GetComponent<SmashItem>();
    if (found) {
        CurrentItem.Reset(found);
        eng::Log::Debug("{}", found->gameObject()->name);
    } else {
        eng::Log::Debug("-1");
    }
}

void SmashMachine::EndCut() {
    IsCutting = false;
    if (CuttingNum <= 0) return;
    SmashItem* item = CreatItem();
    NewItem.Reset(item);
    if (item && Platform) {
        // CreatItem has put the item into Group; under Platform it follows the platform's motion
        // until FinishToTop. Without a Platform it stays in the row where it was created.
        item->transform()->SetParent(Platform, false);
        item->transform()->SetLocalPosition(eng::Vec3(0.f));
    }
}

void SmashMachine::FinishToTop() {
    SmashItem* item = NewItem.Get();
    if (!item || !Group) return;
    item->transform()->SetParent(Group, true);
    // The change of parent keeps the world position, so the item does not jump sideways; only its
    // height is then set to the row's level.
    eng::Vec3 p = item->transform()->localPosition();
    item->transform()->SetLocalPosition({p.x, 0.f, p.z});
    NewItem.Reset();  // adopted once: a later call must not pull a burst item back into the row
}
