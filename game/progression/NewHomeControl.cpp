/*
 * Shows the new home's stored income beside the parts handled by the base controller.
 * HomeMoneyUpdata redraws the coin stacks, the amount and what is visible, while OnTimeChange only
 * moves the minute bar; Start draws both once so the screen is right before the first event. The
 * refreshes read the player data without changing it, and a press on the reward button hands the
 * amount to HomeRewardPanel, which does the paying.
 */
#include "game/progression/NewHomeControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataContral.h"
#include "game/progression/HomeRewardPanel.h"
#include "game/ui/UIRoot.h"

NewHomeControl* NewHomeControl::Inst = nullptr;

COG_COMPONENT(NewHomeControl) {
    t.Field("Canvas", &NewHomeControl::Canvas).Field("Particles", &NewHomeControl::Particles);
}

namespace {
constexpr int kMinute = 60;
constexpr int kFull = 300;  // the timer's cap: income stops here until collected

void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
}  // namespace

void NewHomeControl::Awake() {
    Inst = this;
    BaseHomeControl::Awake();
    Moneys = transform()->Find("Moneys");
}

void NewHomeControl::FindSceneObjects() {
    BaseHomeControl::FindSceneObjects();
    // Without a canvas the three pointers stay null, and the code that uses them skips them.
    if (CanvasTra) {
        Reward = eng::ChildComponent<eng::Button>(CanvasTra, "Reward");
        EarningSpeed = eng::ChildComponent<eng::Text>(CanvasTra, "EarningSpeed");
        Progress = eng::ChildComponent<eng::Image>(CanvasTra, "Progress/Image");
    }
}

void NewHomeControl::Start() {
    BaseHomeControl::Start();
    RefreshMoney();
    RefreshProgress();
}

void NewHomeControl::Init() {
    BaseHomeControl::Init();
    // This check and subscribed_ let Init run again without adding the same listeners twice.
    if (Reward && !rewardId_) {
        rewardId_ = Reward->onClick.AddListener([this] { RewardCB(); });
        rewardRef_.Reset(Reward);
    }
    if (!subscribed_) {
        EvtDispatcher::AddListener(Events::HomeMoneyUpdata, {this, &NewHomeControl::RefreshMoney});
        EvtDispatcher::AddListener(Events::OnTimeChange, {this, &NewHomeControl::RefreshProgress});
        subscribed_ = true;
    }
    const WorldInfo* w = DataContral::CurrentWorldInfo();
    // Neither refresh touches this text, so a changed speed shows after the next Init; without a
    // current world it reads as a speed of 0.
    if (EarningSpeed) EarningSpeed->text = "$" + UIRoot::GetNumStr(w ? w->EarningSpeed : 0.f, 0) + "/MIN";
}

void NewHomeControl::OnDestroy() {
    // Goes through the weak reference because Reward may point to a button already destroyed with
    // its canvas.
    if (eng::Button* reward = rewardRef_.Get(); reward && rewardId_)
        reward->onClick.RemoveListener(rewardId_);
    rewardId_ = 0;
    if (subscribed_) {
        EvtDispatcher::RemoveListener(Events::HomeMoneyUpdata, {this, &NewHomeControl::RefreshMoney});
        EvtDispatcher::RemoveListener(Events::OnTimeChange, {this, &NewHomeControl::RefreshProgress});
        subscribed_ = false;
    }
    BaseHomeControl::OnDestroy();
    if (Inst == this) Inst = nullptr;
}

std::vector<BaseHomeItemModel*> NewHomeControl::Items() const {
    if (!DataContral::Player) return {};
    return {DataContral::Player->NewHomeItems.begin(), DataContral::Player->NewHomeItems.end()};
}

int NewHomeControl::Stacks() {
    const PlayerInfo* p = DataContral::playerData.get();
    // Integer division counts full minutes: 59 gives 0, 185 gives 3 and 300 gives 5. The clamp
    // holds longer times at 5 and negative ones at 0.
    return p ? std::clamp(p->NewHomeTime / kMinute, 0, 5) : 0;
}

void NewHomeControl::RefreshMoney(const EvtArgs&) {
    const PlayerInfo* p = DataContral::playerData.get();
    if (!p) return;
    const int k = Stacks();
    // Child order is the filling order: with k at 3, children 0 to 2 are shown and the rest
    // hidden.
    if (Moneys)
        for (int i = 0; i < Moneys->childCount(); ++i) SetActive(Moneys->GetChild(i), i < k);
    if (Reward)
        if (auto* txt = eng::ChildComponent<eng::Text>(Reward->transform(), "Text"))
            txt->text = UIRoot::GetNumStr(p->NewHomeMoney, 0);
    // Collecting opens with the first full minute: at a time of 45, k is 0 and the button stays
    // hidden even if money is stored.
    SetActive(Reward ? Reward->transform() : nullptr, k > 0);
    SetActive(Moneys, k > 0);
    // The parent is switched so that the whole bar goes, not just its fill. The test is for
    // equality, so it relies on the timer stopping exactly at kFull.
    SetActive(Progress ? Progress->transform()->parent() : nullptr, p->NewHomeTime != kFull);
}

void NewHomeControl::RefreshProgress(const EvtArgs&) {
    const PlayerInfo* p = DataContral::playerData.get();
    // The + 1 lets the bar reach its end within the minute: 0 fills 1/60, 59 fills 60/60, and 60
    // starts over at 1/60. The cast comes before the division, which would otherwise drop the
    // fraction.
    if (p && Progress) Progress->SetFillAmount(static_cast<float>(p->NewHomeTime % kMinute + 1) / kMinute);
}

void NewHomeControl::RewardCB() {
    const PlayerInfo* p = DataContral::playerData.get();
    UIRoot* ui = UIRoot::Inst.Get();
    if (!p || !ui) return;
    // The amount is passed once here; the open panel follows later income through its own
    // HomeMoneyUpdata listener.
    if (HomeRewardPanel* panel = ui->Add<HomeRewardPanel>()) panel->SetMoney(p->NewHomeMoney);
}
