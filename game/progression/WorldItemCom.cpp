/*
 * Fills one card of the world map and carries out the switch between worlds. Awake finds the child
 * widgets and hides the optional ones; Init must come after it, because it wires the buttons Awake
 * found and then draws the card from the model. Both buttons lead to ChangeWorldTo, which winds
 * down the running world, saves and loads the other scene. Which world counts as current is read
 * from the shared player data, not kept in the card.
 */
#include "game/progression/WorldItemCom.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/LoadPanel.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/platform/SDKManager.h"
#include "game/progression/BuffMgr.h"
#include "game/progression/MapPanel.h"
#include "game/progression/TaskContral.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(WorldItemCom) {}

namespace {
void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
template <class C>
void SetActive(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
int CurrentWorldId() {
    return DataContral::playerData ? DataContral::playerData->CurrentWorldId : 0;
}
}  // namespace

void WorldItemCom::Awake() {
    eng::Transform* t = transform();
    Select = t->Find("Select");
    Icons = t->Find("Icons");
    NeedIcons = t->Find("NeedIcons");
    Progress = t->Find("Progress");
    Name = eng::ChildComponent<eng::Text>(t, "Name");
    EarnSpeed = eng::ChildComponent<eng::Text>(t, "EarnSpeed");
    UnLock = eng::ChildComponent<eng::Button>(t, "UnLock");
    Btn = gameObject()->GetComponent<eng::Button>();
    ProgressValue = eng::ChildComponent<eng::Image>(t, "Progress/ProgressValue");
    SetActive(Select, false);
    SetActive(Progress, false);
    SetActive(EarnSpeed, false);
    SetActive(NeedIcons, false);
    SetActive(UnLock, false);
}

void WorldItemCom::OnDestroy() {
    if (UnLock && unlockListener_) UnLock->onClick.RemoveListener(unlockListener_);
    if (Btn && btnListener_) Btn->onClick.RemoveListener(btnListener_);
    unlockListener_ = btnListener_ = 0;
}

void WorldItemCom::Init(WorldModel* model) {
    Model = model;
    // A listener id of 0 means not wired, so a second Init changes the model without adding the
    // handler twice. The lambdas capture this, so OnDestroy has to remove them before the card is
    // gone.
    if (UnLock && !unlockListener_) unlockListener_ = UnLock->onClick.AddListener([this] { UnlockStep(); });
    if (Btn && !btnListener_) btnListener_ = Btn->onClick.AddListener([this] { GoStep(); });
    Refresh();
}

bool WorldItemCom::CanUnlock(int worldId) {
    if (worldId == 1) return true;
    if (worldId != 2 || !DataContral::playerData || DataContral::playerData->WorldInfos.empty()) return false;
    // Ids start at 1 and indexes at 0, so WorldInfos[0] is the record of world 1.
    return DataContral::playerData->WorldInfos[0].ItemIndex >= Const::NewMapUnlockIndex;
}

void WorldItemCom::Refresh() {
    if (!Model || !Model->Info) return;
    const bool locked = !Model->Info->IsUnlock;
    if (Icons && Icons->childCount() > 0) SetActive(Icons->GetChild(0), locked);
    float speed = 0;
    if (Model->ID == CurrentWorldId()) {
        SetActive(Select, true);
        SetActive(EarnSpeed, true);
        // The current world's speed is asked from the running game; another unlocked world shows
        // the EarningSpeed kept in its record.
        speed = GameContral::CurrentEarningSpeed();
    } else if (locked) {
        SetActive(NeedIcons, true);
        SetActive(UnLock, true);
        if (UnLock) UnLock->interactable = CanUnlock(Model->ID);
        // A locked card stops here, so its speed and progress stay hidden as Awake left them.
        return;
    } else {
        SetActive(EarnSpeed, true);
        speed = Model->Info->EarningSpeed;
    }
    if (EarnSpeed) EarnSpeed->text = "$" + UIRoot::GetNumStr(speed, 0) + "/min";
    SetActive(Progress, true);
    if (ProgressValue) ProgressValue->fillAmount = Model->GetItemUnlockProgress();
}

void WorldItemCom::UnlockStep() {
    if (!Model || !Model->Info || Model->Info->IsUnlock || !CanUnlock(Model->ID)) return;
    const int id = Model->ID;
    // Set before the switch so that the save inside ChangeWorldTo already contains the unlock.
    Model->Info->IsUnlock = true;
    ChangeWorldTo(id);
    if (SDKManager::Inst) SDKManager::Inst->SendEvent("map_unlock_" + std::to_string(id), "", "", true);
}

void WorldItemCom::GoStep() {
    if (Model && Model->Info && Model->Info->IsUnlock) ChangeWorldTo(Model->ID);
}

void WorldItemCom::ChangeWorldTo(int id) {
    PlayerInfo* player = DataContral::playerData.get();
    if (!player || id == player->CurrentWorldId) return;
    // With two records, ids 1 and 2 pass, while 0 and 3 are logged and the current world goes on
    // undisturbed.
    if (id < 1 || id > static_cast<int>(player->WorldInfos.size())) {
        eng::Log::Error("WorldItemCom: world {} does not exist", id);
        return;
    }
    BuffMgr::Inst().StopAllBuff();
    if (ToolManager* tm = ToolManager::inst()) tm->StopAllActions();
    if (TaskContral::Inst) TaskContral::Inst->CleanAllTask();
    if (GameContral* gc = GameContral::Inst) {
        gc->ReleaseAllMoneyPiles();
        gc->SaveBeforeLeaving();  // while the world is still the current one
    }
    UIRoot* ui = UIRoot::Inst.Get();
    if (ui) ui->Close<MainPanel>();
    // The id changes only after the old world has been wound down, and before SaveData, so the
    // saved records already name the world whose scene is loaded next.
    player->CurrentWorldId = id;
    DataContral::SaveData();
    engine().LoadScene("S" + std::to_string(id));
    if (ui) {
        if (LoadPanel* load = ui->Add<LoadPanel>()) load->Show(1.f, nullptr);
        ui->Close<MapPanel>();
    }
}
