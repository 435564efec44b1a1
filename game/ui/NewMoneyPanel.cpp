/*
 * Shows the picture of one item, picked in two steps. Awake leaves the current world's child of
 * the list active, and Init then leaves that world's ItemIndex picture active before the pop-in
 * starts. The close button is hooked in Init and unhooked in Close.
 */
#include "game/ui/NewMoneyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/ui/PopIn.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(NewMoneyPanel) {
    t.Inherits<BasePanel>();
}

namespace {
int WorldIndex() {
    const WorldModel* w = DataContral::CurrentWorld();
    // World ids start at 1 and children at 0, so world 3 uses child 2; no current world gives
    // child 0.
    return w ? w->ID - 1 : 0;
}
}  // namespace

void NewMoneyPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Close");
    MoneyListTra = transform()->Find("Root/MoneyList");
    Effect = transform()->Find("Root/Effect");
    if (MoneyListTra) ToolManager::SetAllChildActiveState(MoneyListTra, false, {WorldIndex()});
}

void NewMoneyPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    // The count check keeps GetChild in range when the list has no child for this world.
    if (MoneyListTra && w && MoneyListTra->childCount() > WorldIndex())
        ToolManager::SetAllChildActiveState(MoneyListTra->GetChild(WorldIndex()), false, {w->ItemIndex});
    PopIn(MoneyListTra, Effect);
}

void NewMoneyPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    closeId_ = 0;
}

void NewMoneyPanel::CloseBtnCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<NewMoneyPanel>();
}
