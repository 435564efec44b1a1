/*
 * Fills the mission screen for the current world and lets the player collect the group reward.
 * Init looks up the world's task model, wires the buttons and the OnTaskGetReward listener, then
 * binds the rows to the slots; Close undoes the panel's wiring. From there the rows follow their
 * own slots, while the panel redraws the meter whenever a claim or payout raises OnTaskGetReward.
 * Awake must run before Init, which relies on the widgets it found.
 */
#include "game/progression/TaskPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/platform/ADButton.h"
#include "game/progression/TaskItemCom.h"
#include "game/progression/TaskModel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(TaskPanel) {
    t.Inherits<BasePanel>();
}

namespace {
void SetActive(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Null when no world is current; Init then gives the rows no slot and the meter shows 0.
TaskModel* CurrentTaskModel() {
    WorldModel* w = DataContral::CurrentWorld();
    return w ? w->TaskModel.get() : nullptr;
}
}  // namespace

// The list is built on the first call and kept, so the returned reference stays valid.
const std::vector<std::string>& TaskPanel::NamedPaths() {
    static const std::vector<std::string> p = {"Root",      "Root/Title",     "Root/Close",
                                               "Root/List", "Root/RewardNum", "Root/FinishLish",
                                               "Root/Clam", "Root/ADButton",  "Root/ShowBtn"};
    return p;
}

const std::vector<std::string>& TaskPanel::RowPaths() {
    static const std::vector<std::string> p = {
        "Info",           "TimeRoot",           "Diamonds",
        "Clam",           "ADButton",           "Progress",
        "TimeRoot/Time",  "Diamonds/Num",       "Progress/ProgressValue",
        "Progress/Scale", "Info/Image/UnFinish"};
    return p;
}

void TaskPanel::Awake() {
    eng::Transform* t = transform();
    RootTra = eng::ChildComponent<eng::RectTransform>(t, "Root");
    TitleTxt = eng::ChildComponent<eng::Text>(t, "Root/Title");
    CloseBtn = eng::ChildComponent<eng::Button>(t, "Root/Close");
    ListTra = eng::ChildComponent<eng::RectTransform>(t, "Root/List");
    RewardNumTxt = eng::ChildComponent<eng::Text>(t, "Root/RewardNum");
    FinishLishTra = eng::ChildComponent<eng::RectTransform>(t, "Root/FinishLish");
    ClamBtn = eng::ChildComponent<eng::Button>(t, "Root/Clam");
    ADButton = eng::ChildComponent<eng::Button>(t, "Root/ADButton");
    ShowBtn = eng::ChildComponent<eng::Button>(t, "Root/ShowBtn");
}

void TaskPanel::Init() {
    BasePanel::Init();
    TaskModel = CurrentTaskModel();
    // Init can run again on the same panel, so the rows gathered last time are dropped before
    // collecting them anew.
    TaskItemComs.clear();
    if (ListTra) ToolManager::AddChildrenToList(TaskItemComs, ListTra->transform());
    // Guards against an Init without a Close in between: wired twice, one click would run its
    // handler twice.
    if (!wired_) {
        if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
        if (ClamBtn) clamId_ = ClamBtn->onClick.AddListener([this] { ClamBtnCB(); });
        if (ADButton) adId_ = ADButton->onClick.AddListener([this] { ADButtonCB(); });
        EvtDispatcher::AddListener(Events::OnTaskGetReward, {this, &TaskPanel::OnTaskGetReward});
        wired_ = true;
    }
    if (RewardNumTxt) RewardNumTxt->text = "x" + std::to_string(Const::TaskRewardNum);
    RefreshFinishList();
    // Rows and slots are paired by index. A row beyond the last slot gets null, which also unbinds
    // it from any slot it followed before.
    for (size_t i = 0; i < TaskItemComs.size(); ++i) {
        TaskItemCom* row = TaskItemComs[i];
        if (!row) continue;
        bool has = TaskModel && i < TaskModel->TaskItemModels.size();
        row->Init(has ? TaskModel->TaskItemModels[i].get() : nullptr);
    }
    if (MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr) main->ShowTop();
}

void TaskPanel::Close() {
    // Only the panel's own listeners go here; the rows drop theirs when they are destroyed or
    // bound again.
    if (wired_) {
        if (CloseBtn) CloseBtn->onClick.RemoveListener(closeId_);
        if (ClamBtn) ClamBtn->onClick.RemoveListener(clamId_);
        if (ADButton) ADButton->onClick.RemoveListener(adId_);
        EvtDispatcher::RemoveListener(Events::OnTaskGetReward, {this, &TaskPanel::OnTaskGetReward});
        wired_ = false;
    }
    if (MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr) main->HideTop();
}

void TaskPanel::RefreshFinishList() {
    int n = TaskModel ? TaskModel->Info->FinishTaskGroupNum : 0;
    if (FinishLishTra) {
        eng::Transform* list = FinishLishTra->transform();
        // After two claims markers 0 and 1 are on and the rest off. Claims beyond the number of
        // markers simply leave them all on.
        for (int i = 0; i < list->childCount(); ++i) list->GetChild(i)->gameObject()->SetActive(i < n);
    }
    // For whole numbers n > 3 and n < 4 are opposites, so either the two collect buttons are on or
    // ShowBtn is. The limit must match TaskModel::CanGetGroupReward, which the click handlers test
    // again.
    SetActive(ClamBtn, n > 3);
    SetActive(ADButton, n > 3);
    SetActive(ShowBtn, n < 4);
}

void TaskPanel::ClamBtnCB() {
    if (!TaskModel || !TaskModel->CanGetGroupReward()) return;
    TaskModel->GetReward(false, ClamBtn ? ClamBtn->transform()->position() : transform()->position());
    RefreshFinishList();
}

void TaskPanel::ADButtonCB() {
    if (!TaskModel || !TaskModel->CanGetGroupReward() || !ADButton) return;
    ::ADButton* ad = ADButton->gameObject()->GetComponent<::ADButton>();
    if (!ad) return;
    // The panel may be gone before the advertisement answers, so it is held weakly, and the world
    // number and start position are copied now.
    eng::WeakRef<TaskPanel> self(this);
    int world = TaskModel->WorldID;
    eng::Vec3 from = ADButton->transform()->position();
    ad->ShowRewardAD("doublemission", [self, world, from](bool watched) {
        if (!watched) return;
        WorldModel* w = DataContral::CurrentWorld();
        // Collected meanwhile (or another world now): nothing more to pay.
        if (!w || w->ID != world || !w->TaskModel || !w->TaskModel->CanGetGroupReward()) return;
        w->TaskModel->GetReward(true, from);
        // The payout does not depend on the panel; only the redraw needs it to be still there.
        if (TaskPanel* p = self.Get()) p->RefreshFinishList();
    });
}

void TaskPanel::CloseBtnCB() {
    if (UIRoot* root = UIRoot::Inst.Get()) root->Close<TaskPanel>();
}
