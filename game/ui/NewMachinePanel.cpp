/*
 * Drives the panel that shows one machine picture from the current world's list. Awake picks the
 * list, and Select then narrows it to one picture, so Select has an effect only after Awake has
 * found a list. Init hooks the close button and starts the pop-in, and Close unhooks the button.
 */
#include "game/ui/NewMachinePanel.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/Music.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/ui/PopIn.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(NewMachinePanel) {
    t.Inherits<BasePanel>();
}

void NewMachinePanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Close");
    Effect = transform()->Find("Root/Effect");
    const WorldModel* w = DataContral::CurrentWorld();
    // Without a current world the list of world 1 is used.
    const int id = w ? w->ID : 1;
    // Only the current world's list is shown.
    if (eng::Transform* root = transform()->Find("Root"))
        for (eng::Transform* c : root->children())
            if (c->gameObject()->name.rfind("MoneyList", 0) == 0) c->gameObject()->SetActive(false);
    MoneyListTra = transform()->Find(fmt::format("Root/MoneyList{}", id));
    if (MoneyListTra) MoneyListTra->gameObject()->SetActive(true);
}

void NewMachinePanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
    // With no list found, PopIn shows Effect at once.
    PopIn(MoneyListTra, Effect);
    Music::PlayMusic("Level_win");
}

void NewMachinePanel::Close() {
    BasePanel::Close();
    // 0 means that no listener is registered, so a second Close removes nothing.
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    closeId_ = 0;
}

void NewMachinePanel::Select(int index) {
    if (MoneyListTra) ToolManager::SetAllChildActiveState(MoneyListTra, false, {index});
}

void NewMachinePanel::CloseBtnCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<NewMachinePanel>();
}
