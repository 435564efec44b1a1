/*
 * Keeps one task row in step with the slot it is bound to. Init binds the row and subscribes it to
 * the two refresh events; each event carries a slot number, and the row redraws only when that
 * number is its own. What it draws is read from the slot at that moment. The buttons feed changes
 * back into the slot, a claim through SetGotReward and a watched advertisement through EndSleep,
 * and the slot's broadcasts then refresh the row. Awake has to run before Init, which hooks the
 * buttons Awake found.
 */
#include "game/progression/TaskItemCom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/data/DataContral.h"
#include "game/platform/ADButton.h"
#include "game/platform/SDKManager.h"
#include "game/progression/AddNumTask.h"
#include "game/progression/BaseTask.h"
#include "game/progression/TaskContral.h"
#include "game/progression/TaskItemModel.h"
#include "game/progression/TaskModel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(TaskItemCom) {}

namespace {
void SetActive(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetText(eng::Text* t, const std::string& s) {
    if (t) t->text = s;
}
// The slot of a world by numbers, looked up when an advertisement answers (the row may be gone).
TaskItemModel* FindSlot(int worldID, int slotID) {
    if (!DataContral::Player) return nullptr;
    for (const auto& w : DataContral::Player->WorldModels)
        if (w && w->ID == worldID && w->TaskModel)
            for (const auto& s : w->TaskModel->TaskItemModels)
                if (s->ID == slotID) return s.get();
    return nullptr;
}
}  // namespace

void TaskItemCom::Awake() {
    eng::Transform* t = transform();
    InfoTxt = eng::ChildComponent<eng::Text>(t, "Info");
    TimeRootImg = eng::ChildComponent<eng::Image>(t, "TimeRoot");
    DiamondsImg = eng::ChildComponent<eng::Image>(t, "Diamonds");
    ClamBtn = eng::ChildComponent<eng::Button>(t, "Clam");
    ADButton = eng::ChildComponent<eng::Button>(t, "ADButton");
    ProgressImg = eng::ChildComponent<eng::Image>(t, "Progress");
    TimeTxt = eng::ChildComponent<eng::Text>(t, "TimeRoot/Time");
    NumTxt = eng::ChildComponent<eng::Text>(t, "Diamonds/Num");
    ProgressValueImg = eng::ChildComponent<eng::Image>(t, "Progress/ProgressValue");
    ScaleTxt = eng::ChildComponent<eng::Text>(t, "Progress/Scale");
    UnFinishImg = eng::ChildComponent<eng::Image>(t, "Info/Image/UnFinish");
}

void TaskItemCom::Init(::TaskItemModel* slot) {
    // Drops the old subscriptions first, so a repeated Init leaves one listener per event and
    // button rather than two.
    Unbind();
    TaskItemModel = slot;
    // Without a slot the row stays unbound and its widgets keep whatever they showed.
    if (!slot) return;
    EvtDispatcher::AddListener(Events::OnRefreshTaskUI, {this, &TaskItemCom::OnRefreshTaskUI});
    EvtDispatcher::AddListener(Events::OnRefreshTaskTime, {this, &TaskItemCom::OnRefreshTaskTime});
    if (ClamBtn) clamId_ = ClamBtn->onClick.AddListener([this] { ClamBtnCB(); });
    if (ADButton) adId_ = ADButton->onClick.AddListener([this] { ADButtonCB(); });
    bound_ = true;
    RefreshUI();
    RefreshTime();
}

void TaskItemCom::OnDestroy() {
    Unbind();
}

// bound_ makes this harmless on a row that was never bound, or when called twice. The slot pointer
// itself is left in place.
void TaskItemCom::Unbind() {
    if (!bound_) return;
    EvtDispatcher::RemoveListener(Events::OnRefreshTaskUI, {this, &TaskItemCom::OnRefreshTaskUI});
    EvtDispatcher::RemoveListener(Events::OnRefreshTaskTime, {this, &TaskItemCom::OnRefreshTaskTime});
    if (ClamBtn) ClamBtn->onClick.RemoveListener(clamId_);
    if (ADButton) ADButton->onClick.RemoveListener(adId_);
    bound_ = false;
}

// An empty argument list, or a first value that is not an int, matches no row.
bool TaskItemCom::IsMine(const EvtArgs& args) const {
    if (!TaskItemModel || args.empty()) return false;
    const int* n = std::get_if<int>(&args[0]);
    return n && *n == TaskItemModel->ID;
}

void TaskItemCom::OnRefreshTaskUI(const EvtArgs& args) {
    if (IsMine(args)) RefreshUI();
}

void TaskItemCom::OnRefreshTaskTime(const EvtArgs& args) {
    if (IsMine(args)) RefreshTime();
}

bool TaskItemCom::finished() const {
    if (!TaskItemModel || !TaskItemModel->IsActive()) return false;
    // Outside a world scene the slot has no live task; its record still knows.
    BaseTask* task = TaskItemModel->CurrentTask.get();
    return task ? task->IsFinish() : TaskItemModel->IsFinish();
}

void TaskItemCom::RefreshUI() {
    if (!TaskItemModel) return;
    bool sleeping = !TaskItemModel->IsActive();
    bool done = finished();
    BaseTask* task = sleeping ? nullptr : TaskItemModel->CurrentTask.get();
    SetActive(UnFinishImg, sleeping || !done);
    SetActive(ADButton, sleeping);
    if (ClamBtn) ClamBtn->interactable = !sleeping && done;
    SetActive(TimeRootImg, sleeping);
    // Without a live task the bar can only be full or empty, decided by the record's finished
    // flag.
    if (ProgressValueImg) ProgressValueImg->SetFillAmount(task ? task->GetProgress() : (done ? 1.f : 0.f));
    // An active slot without a live task gets the same placeholders as a sleeping one, because the
    // count, reward and description come from the live task. Its claim button was already set
    // above and can still be usable.
    if (sleeping || !task) {
        SetText(ScaleTxt,
                "???"
                "/???");
        SetText(NumTxt, "?");
        SetText(InfoTxt, "?");
        return;
    }
    SetText(ScaleTxt, task->GetPercentage());
    SetText(NumTxt, "x" + AddNumTask::Num(task->RewardNum()));
    SetText(InfoTxt, task->GetInfoTxt());
}

void TaskItemCom::RefreshTime() {
    if (!TaskItemModel) return;
    bool sleeping = !TaskItemModel->IsActive();
    SetActive(TimeRootImg, sleeping);
    // TimeValue is -1 on an active slot, so a fixed "0" is written instead of the raw value.
    SetText(TimeTxt, sleeping ? UIRoot::GetTimeStr(TaskItemModel->Info->TimeValue, false) : "0");
}

void TaskItemCom::ClamBtnCB() {
    ::TaskItemModel* slot = TaskItemModel;
    // The button is only interactable then; a second click in the same frame must not pay twice.
    if (!slot || !finished() || !slot->CanClaim()) return;
    // Type and reward are read before SetGotReward, which zeroes the type and drops the live task
    // on its way to sleep.
    int type = slot->Info->ID;
    float reward = 0;
    if (slot->CurrentTask)
        reward = slot->CurrentTask->RewardNum();
    else if (const TaskTypeData* row = slot->Owner() ? slot->Owner()->GetRow(type) : nullptr)
        reward = static_cast<float>(row->rewardvalue());  // no live task outside a world scene
    const char* label = TaskContral::ClaimLabel(type);
    if (*label && SDKManager::Inst) SDKManager::Inst->SendEvent(Const::E_Mission, label, "", true);
    eng::Vec3 from = ClamBtn ? ClamBtn->transform()->position() : transform()->position();
    TaskModel::ShowDiamonds(from, reward);
    slot->SetGotReward();
    RefreshUI();
    RefreshTime();
}

void TaskItemCom::ADButtonCB() {
    ::TaskItemModel* slot = TaskItemModel;
    if (!slot || !slot->IsSleeping() || !ADButton) return;
    ::ADButton* ad = ADButton->gameObject()->GetComponent<::ADButton>();
    if (!ad) return;
    // Only the two numbers go into the callback, since the row and the slot may be gone when the
    // advertisement answers.
    int world = slot->WorldID, id = slot->ID;
    ad->ShowRewardAD("missionrefresh", [world, id](bool watched) {
        if (!watched) return;
        // If the timer woke the slot while the advertisement ran, EndSleep returns at once and the
        // running task is kept.
        if (::TaskItemModel* s = FindSlot(world, id)) s->EndSleep();
    });
}
