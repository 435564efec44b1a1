#include "game/machines/BaseMachine.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/Const.h"
#include "game/data/DataContral.h"

COG_COMPONENT(BaseMachine) {
    t.Field("PointerPath", &BaseMachine::PointerPath).Field("IsMove", &BaseMachine::IsMove);
}

void BaseMachine::Awake() {
    IsCutting = IsMove = false;
    Group = transform()->Find("Group");
    Pointer = transform()->Find(PointerPath);
    if (eng::Transform* p = transform()->Find("ShowMoneyPos")) ShowMoneyPos = p->position();
    animator = gameObject()->GetComponent<eng::Animator>();
}

void BaseMachine::Init() {
    RefreshCuttingSpeed();
    WorldModel* world = DataContral::CurrentWorld();
    SelectItem(world && world->Info ? world->Info->CurrentItemIndex : 0);
    SelectModel(world && world->Income.Info ? world->Income.Rank() : 0);
}

float BaseMachine::CycleSpeed(float basePower, float finalPower) {
    if (basePower == 0) return 0;
    float floor = std::min(basePower, Const::MinCuttingValue);
    float cycle = std::max(basePower - finalPower, floor);
    return cycle > 0 ? 2.f / cycle : 0.f;
}

void BaseMachine::ApplyPower(float basePower, float finalPower) {
    Speed = CycleSpeed(basePower, finalPower);
    if (animator) animator->SetFloat("Speed", Speed);
}
