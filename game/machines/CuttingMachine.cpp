#include "game/machines/CuttingMachine.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/machines/BaseConveyor.h"
#include "game/machines/CutItem.h"


COG_COMPONENT(CuttingMachine) {
    t.Inherits<BaseMachine>()
        .Field("BaseCutItems", &CuttingMachine::BaseCutItems)
        .Field("Value", &CuttingMachine::Value)
        .Field("IsMove", &CuttingMachine::IsMove);
}

namespace {
const eng::Vec3 kRight{1, 0, 0};

// Shows only child `index` of `parent`.
void ShowOnly(eng::Transform* parent, int index) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(i == index);
}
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
}

void CuttingMachine::SelectModel(int index) {
    eng::Transform* models = transform()->Find("Machine/Models");
    ShowOnly(models, index);
    ShowOnly(transform()->Find("Machine/GiyotinKnife/Models"), index);
    ConveyorModel.Reset();
    if (models)
        if (eng::Transform* m = models->GetChild(index)) ConveyorModel.Reset(m->gameObject()->GetComponent<BaseConveyor>());
}

void CuttingMachine::SelectItem(int index) {
    IsCutting = IsMove = false;
    for (auto& item : CutItemQueue)
        if (CutItem* c = item.Get()) c->DestroySelf();
    CumulativeItemNum = 0;
    CuttingNum = -1;
    ItemNum = 0;
    CumulativeValue = -1;
    CutItemQueue.clear();
    CurrentItem.Reset();
    SelectIndex = index;
    if (index >= 0 && index < static_cast<int>(ItemSettings.size())) Setting = ItemSettings[static_cast<size_t>(index)];
    if (Group) Group->localPosition = {0, Group->localPosition.y, 0};
    if (Conveyor) Conveyor->localPosition = {0, Conveyor->localPosition.y, 0};
    Replenish(10);
    // TODO(anim): play the state "Play" from its start
}

void CuttingMachine::RefreshCuttingSpeed() {
    // TODO(board): ApplyPower(GameContral::Inst->BasePower, GameContral::Inst->FinalPower())
}

void CuttingMachine::Replenish(int num) {
    if (!Group || SelectIndex < 0 || SelectIndex >= static_cast<int>(BaseCutItems.size())) return;
    const std::string& tmpl = BaseCutItems[static_cast<size_t>(SelectIndex)];
    for (int i = 0; i < num; ++i) {
        eng::GameObject* go = engine().Instantiate(tmpl, Group);
        if (!go) return;
        go->transform()->localPosition =
            -kRight * (Setting.Length * 0.5f + (Setting.Length + Setting.Distance) * static_cast<float>(ItemNum));
        go->name = std::to_string(ItemNum);
        CutItemQueue.emplace_back(go->GetComponent<CutItem>());
        ++ItemNum;
    }
}

void CuttingMachine::Update() {
    float dt = engine().deltaTime();
    if (IsMove) {
        if (Group) Group->localPosition += kRight * Setting.MoveSpeed * Speed * dt;
        if (Conveyor) Conveyor->localPosition += kRight * Setting.ConveyorSpeed * Speed * dt;
        if (BaseConveyor* belt = ConveyorModel.Get()) belt->MoveUpdate(Speed);
    }
    if (IsCutting) UpdataValue(Value);
}

void CuttingMachine::End() {
    ++CuttingNum;
    if (Group) Group->localPosition = {Setting.MoveSpeed * static_cast<float>(CuttingNum + 1), Group->localPosition.y, 0};
    if (CuttingNum > 0 && CuttingNum % (Setting.UnitNum * 5) == 0) Replenish(5);
    if (++CumulativeValue >= Setting.UnitNum) {
        CumulativeValue = 0;
        if (++CumulativeItemNum > 3 && !CutItemQueue.empty()) {
            CutItem* front = CutItemQueue.front().Get();
            CutItemQueue.pop_front();
            if (front) front->DestroySelf();
        }
    }
}

void CuttingMachine::StartCut() {
    IsCutting = true;
    // TODO(physics): ray down from the knife against Const::CutItem; on a miss log "-1"
    OldValue = -1;
    if (CutItem* item = CurrentItem.Get()) item->StartCut(this);
    UpdataValue(0);
}

void CuttingMachine::UpdataValue(float value) {
    if (OldValue == value) return;
    OldValue = Value;
    if (CutItem* item = CurrentItem.Get()) item->UpdataValue((value - Setting.StartValue) / (1 - Setting.StartValue));
}

void CuttingMachine::EndCut() {
    IsCutting = false;
    if (CutItem* item = CurrentItem.Get()) item->EndCut();
    UpdataValue(1);
    if (CurrentItem.Get()) Pay();
    CurrentItem.Reset();
}

void CuttingMachine::Pay() {
    // TODO(board, ui, data): money pile, OnceCuttingProfit, ShowTip, SetMoney, OnItemCreat, AddCuttingItemNum
}

void CuttingMachine::AddToConveyor(eng::Transform* t) {
    if (t && Conveyor) t->SetParent(Conveyor, true);
}
