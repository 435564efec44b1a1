/*
 * Shows the step from one gear level to the next as two pictures with their level labels. Awake
 * finds the parts and plays the sound, Init connects the close button, and Select fills in the
 * pictures and labels, so the caller has to call it once the panel exists.
 */
#include "game/ui/NewGearPanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Music.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(NewGearPanel) {
    t.Inherits<BasePanel>();
}

namespace {
int WorldIndex() {
    const WorldModel* w = DataContral::CurrentWorld();
    return w ? w->ID - 1 : 0;
}
// In `group` only the current world's child; in that, only child `index`.
void ShowLevel(eng::Transform* group, int index) {
    if (!group) return;
    ToolManager::SetAllChildActiveState(group, false, {WorldIndex()});
    // A world without a child of its own in the group is skipped, so GetChild is not asked for an
    // index out of range.
    if (group->childCount() > WorldIndex())
        ToolManager::SetAllChildActiveState(group->GetChild(WorldIndex()), false, {index});
}
}  // namespace

void NewGearPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Close");
    OldGears = transform()->Find("Root/OldGears");
    NewGears = transform()->Find("Root/NewGears");
    OldLv = eng::ChildComponent<eng::Text>(transform(), "Root/OldLv");
    NewLv = eng::ChildComponent<eng::Text>(transform(), "Root/NewLv");
    Music::PlayMusic("Level_win");
}

void NewGearPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
}

void NewGearPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    closeId_ = 0;
}

// index is the new gear's level counted from 0, while the labels count from 1: Select(4) shows old
// picture 3 as "lv.4" and new picture 4 as "lv.5".
void NewGearPanel::Select(int index) {
    ShowLevel(OldGears, index - 1);
    ShowLevel(NewGears, index);
    if (OldLv) OldLv->text = fmt::format("lv.{}", index);
    if (NewLv) NewLv->text = fmt::format("lv.{}", index + 1);
}

void NewGearPanel::CloseBtnCB() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<NewGearPanel>();
}
