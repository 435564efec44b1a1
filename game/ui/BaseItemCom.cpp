/*
 * Keeps an upgrade widget in step with its model and turns its buttons into level-ups and
 * rank-ups. Awake finds the parts, Init ties them to a model, and from then on RefreshUI redraws
 * on money changes and also decides whether the free offer goes up or comes down. Paid and
 * advertised levels meet in AddLV, which raises the model first and then runs the effects that
 * belong to the item's ID. After an advertised level, ShowAD stays false until ADPause ends, and
 * every redraw in between keeps the offer hidden.
 */
#include "game/ui/BaseItemCom.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/VFX.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/platform/ADButton.h"
#include "game/platform/SDKManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/TipPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(BaseItemCom) {}

namespace {
void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
// Takes components such as buttons and images. A Transform pointer goes to the plain function
// above, which wins over a template on an equal match.
template <class C>
void SetActive(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

MainPanel* Main() {
    return UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
}

void SendEvent(const std::string& s1, const std::string& s2, const std::string& s3) {
    if (SDKManager::Inst) SDKManager::Inst->SendEvent(s1, s2, s3, true);
}
}  // namespace

void BaseItemCom::Awake() {
    eng::Transform* t = transform();
    ConsumeTxt = eng::ChildComponent<eng::Text>(t, "Consume");
    LvTxt = eng::ChildComponent<eng::Text>(t, "Lv");
    NameTxt = eng::ChildComponent<eng::Text>(t, "Name");
    ADButton = eng::ChildComponent<eng::Button>(t, "ADButton");
    Btn = gameObject()->GetComponent<eng::Button>();
    ProgressValue = eng::ChildComponent<eng::Image>(t, "Progress/ProgressValue");
    Icon = eng::ChildComponent<eng::Image>(t, "Icon");
    ProgressFinish = t->Find("Progress/ProgressFinish");
    AdvancedRoot = t->Find("AdvancedRoot");
    AdvancedBtn = eng::ChildComponent<eng::Button>(t, "AdvancedRoot/Advanced");
    ShowBtn = eng::ChildComponent<eng::Button>(t, "ShowButton");
    // Read before the first redraw can grey the name; taken later, it could store Grey as the
    // normal colour.
    if (NameTxt) InitColor = NameTxt->color;
}

void BaseItemCom::Init(BaseItemModel* itemModel) {
    // Drops the listeners of an earlier Init; with two sets bound, one press would buy two levels.
    Unbind();
    ItemModel = itemModel;
    IsWaitAD = false;
    ShowAD = true;
    EvtDispatcher::AddListener(Events::OnMoneyChange, {this, &BaseItemCom::RefreshUI});
    subscribed_ = true;
    if (Btn) btnId_ = Btn->onClick.AddListener([this] { AddLV(true); });
    if (ADButton) adId_ = ADButton->onClick.AddListener([this] { ADButtonCB(); });
    if (AdvancedBtn) advancedId_ = AdvancedBtn->onClick.AddListener([this] { AdvancedBtnCB(); });
    RefreshUI();
}

// Shared by Init and OnDestroy. An id of 0 means "not bound", so a second call in a row finds
// nothing to remove.
void BaseItemCom::Unbind() {
    if (subscribed_) EvtDispatcher::RemoveListener(Events::OnMoneyChange, {this, &BaseItemCom::RefreshUI});
    subscribed_ = false;
    if (Btn && btnId_) Btn->onClick.RemoveListener(btnId_);
    if (ADButton && adId_) ADButton->onClick.RemoveListener(adId_);
    if (AdvancedBtn && advancedId_) AdvancedBtn->onClick.RemoveListener(advancedId_);
    btnId_ = adId_ = advancedId_ = 0;
}

void BaseItemCom::OnDestroy() {
    Unbind();
}

bool BaseItemCom::IsGearPurchase() const {
    return ItemModel && ItemModel->ID == 2;
}

// Without a GameContral there is no free slot, so gears cannot be bought.
bool BaseItemCom::HasEmptyPlace() const {
    return GameContral::Inst && GameContral::Inst->HasEmptyPlace();
}

void BaseItemCom::RefreshUI(const EvtArgs&) {
    if (!ItemModel || !IsAlive()) return;  // a closed panel's widgets wait for the end of the frame
    BaseItemModel& m = *ItemModel;
    const bool canUp = m.CanUp(), isMax = m.IsMax(), canAdvanced = m.CanAdvanced();
    const float progress = m.Progress();
    if (ConsumeTxt) ConsumeTxt->text = isMax ? "MAX" : UIRoot::GetNumStr(m.Consume(), 0);
    if (NameTxt) NameTxt->color = canUp ? InitColor : Grey;
    // the bonus alone can read the same after a purchase (the curves hold whole numbers): the
    // level beside it steps with every one
    if (LvTxt) LvTxt->text = m.ValueStr() + " Lv." + std::to_string(m.LV() + 1);
    if (ProgressValue) ProgressValue->SetFillAmount(progress);
    // Only a progress of exactly 1 counts as full; 0.99 still leaves the finish pictures hidden.
    SetActive(ProgressFinish, progress == 1.f);
    SetActive(AdvancedRoot, canAdvanced);

    if (IsGearPurchase()) {
        if (LvTxt) LvTxt->text = "lvl." + std::to_string(m.Rank() + 1);
        if (Btn) Btn->interactable = HasEmptyPlace() && canUp;
        if (ShowBtn && Btn) ShowBtn->interactable = Btn->interactable;
    } else {
        if (Btn) Btn->interactable = canUp;
        if (ShowBtn && Btn) ShowBtn->interactable = Btn->interactable;
        // A full bar with a further rank to come. At the last rank isMax makes this false, so the
        // icon and name stay and the world pictures below are switched off.
        const bool rankFull = progress == 1.f && !isMax;
        if (ProgressFinish) {
            // World IDs count from 1 and children from 0: world 2 uses child 1. With no current
            // world the first child is used.
            const int world = DataContral::CurrentWorld() ? DataContral::CurrentWorld()->ID - 1 : 0;
            for (int w = 0; w < ProgressFinish->childCount(); ++w) {
                eng::Transform* worldPics = ProgressFinish->GetChild(w);
                SetActive(worldPics, rankFull && w == world);
                if (!rankFull || w != world) continue;
                for (int r = 0; r < worldPics->childCount(); ++r)
                    SetActive(worldPics->GetChild(r), r == m.Rank());
            }
        }
        SetActive(Icon, !rankFull);
        SetActive(NameTxt, !rankFull);
    }

    // Taking the offer down also clears IsWaitAD; otherwise the branch below could not put it up
    // again the next time money runs short.
    if (!ShowAD || canUp || isMax || canAdvanced) {
        IsWaitAD = false;
        SetActive(ADButton, false);
        SetActive(ShowBtn, true);
        if (iShowAD) StopRoutine(iShowAD);
        iShowAD = {};
    } else if (gameObject()->activeInHierarchy() && !IsWaitAD) {
        // Reached only while the object is active, as routines do not survive on a hidden one.
        // IsWaitAD then keeps later redraws from starting the routine again while the offer is up.
        if (iShowAD) StopRoutine(iShowAD);
        iShowAD = StartRoutine(ShowADRoutine());
        IsWaitAD = true;
    }
}

// Has no wait inside, so both buttons are settled in one go. The model is asked again here instead
// of relying on what RefreshUI saw.
eng::Routine BaseItemCom::ShowADRoutine() {
    if (ShowAD && ItemModel) SetActive(ADButton, !ItemModel->CanUp() && !ItemModel->IsMax());
    // the free offer takes the place of the greyed buy button: one button under the finger
    if (ShowBtn && ADButton) SetActive(ShowBtn, !ADButton->gameObject()->activeSelf());
    co_return;
}

// The free path skips the price and slot tests; for gears, ADButtonCB looks for a slot before the
// advertisement starts.
void BaseItemCom::AddLV(bool ifConsume) {
    if (!ItemModel) return;
    BaseItemModel& m = *ItemModel;
    if (m.LV() >= m.MaxLv()) return;
    if (ifConsume) {
        // The buttons are greyed out in these cases, but a press can arrive before the redraw
        // (the slot filled by the last purchase): paying for nothing would lose the money.
        if (!m.CanUp()) return;
        if (IsGearPurchase() && !HasEmptyPlace()) return;
        MainPanel* main = Main();
        if (!main) return;
        main->SetMoney(-m.Consume());  // the price of the level being bought, read before it rises
        // Finishes a punch left from a quick earlier press, so the new one starts from the resting
        // scale and not from a shrunken one.
        eng::Tweens::Complete(transform());
        eng::Tweens::PunchScale(transform(), eng::Vec3(-0.2f), 0.15f, 1, 0);
    }
    m.AddLV();
    RefreshUI();
    switch (m.ID) {
        case 1:
            SendEvent(Const::E_Upgrade, "profits", "");
            ShowEffect("UpEffect1", "UpEffect3");
            break;
        case 2:
            SendEvent(Const::E_Gear, "buy", "");
            // Ranks count from 0, so rank 0 adds a gear of level 1, the same number the widget
            // shows after "lvl.".
            if (GameContral::Inst) GameContral::Inst->AddGear(m.Rank() + 1);
            RefreshUI();  // the new gear may have taken the last free slot
            break;
        case 3:
            SendEvent(Const::E_Upgrade, "speed", "");
            if (GameContral* g = GameContral::Inst) {
                g->RefreshBasePower();
                g->RefreshCreatPowerTime();
                g->RefreshGearSpeed();
            }
            ShowEffect("UpEffect2", "UpEffect4");
            break;
        default:
            break;
    }
}

// The first name is used in the world with ID 1, the second in any other and also when there is no
// current world. The effect is placed at the world origin.
void BaseItemCom::ShowEffect(const std::string& world1, const std::string& other) {
    const WorldModel* w = DataContral::CurrentWorld();
    if (eng::Transform* fx = VFX::GetResources(w && w->ID == 1 ? world1 : other))
        fx->SetPosition(eng::Vec3(0.f));
}

std::string BaseItemCom::ADEventName() const {
    switch (ItemModel ? ItemModel->ID : 0) {
        case 1:
            return "profitup";
        case 2:
            return "gearpurchase";
        case 3:
            return "speedup";
        default:
            return "";
    }
}

void BaseItemCom::ADButtonCB() {
    if (!ItemModel || !ADButton) return;
    // Tested before the advertisement, so that nobody watches one for a gear that has nowhere to
    // go.
    if (IsGearPurchase() && !HasEmptyPlace()) {
        if (UIRoot* ui = UIRoot::Inst.Get())
            if (TipPanel* tip = ui->Add<TipPanel>()) tip->Show(1, Const::NoSpace);
        return;
    }
    // The leading :: is needed: inside this class, plain ADButton names the button member and
    // hides the component type.
    auto* ad = ADButton->gameObject()->GetComponent<::ADButton>();
    if (!ad) return;
    // The result arrives later, when the widget may already be destroyed; a captured this would
    // then dangle.
    eng::WeakRef<BaseItemCom> self(this);
    ad->ShowRewardAD(ADEventName(), [self](bool ok) {
        BaseItemCom* c = self.Get();
        if (!ok || !c) return;
        // Comes before AddLV so that the redraw in there already sees ShowAD false and takes the
        // offer down.
        c->StartADPause(ADPauseTime);
        c->AddLV(false);
    });
}

void BaseItemCom::StartADPause(double seconds) {
    ShowAD = false;
    // Kept for OnEnable, which works out the remaining time from it. A pause begun at 100 s for 30
    // s ends at 130.
    pauseEnd_ = engine().time().time + seconds;
    if (pause_) StopRoutine(pause_);
    pause_ = StartRoutine(ADPause(seconds));
}

eng::Routine BaseItemCom::ADPause(double seconds) {
    co_await eng::Wait::Seconds(seconds);
    // The handle is cleared and ShowAD set before the redraw, because RefreshUI reads ShowAD to
    // decide whether the offer returns.
    pause_ = {};
    ShowAD = true;
    RefreshUI();
}

void BaseItemCom::OnEnable() {
    // Routines die while the object is inactive (the bottom bar hidden during a home visit): a
    // pause that was cut short resumes for the time it still had, so the offer comes back.
    if (!ShowAD && ItemModel && !engine().routines().IsRunning(pause_)) {
        // With an end at 130, a widget shown again at 120 waits 10 s more. Shown at 140, it gets
        // -10, which is raised to 0, so the pause ends without a further wait.
        double left = pauseEnd_ - engine().time().time;
        pause_ = StartRoutine(ADPause(left > 0 ? left : 0));
    }
}

void BaseItemCom::AdvancedBtnCB() {
    if (!ItemModel || !ItemModel->CanAdvanced()) return;
    // A gear rank-up happens at once and costs no advertisement; the other items rank up only in
    // the callback below.
    if (IsGearPurchase()) {
        ItemModel->Advanced();
        SetActive(AdvancedRoot, false);
        RefreshUI();
        SendEvent(Const::E_Upgrade, "gearadvance", std::to_string(ItemModel->Rank() + 1));
        return;
    }
    if (!AdvancedBtn) return;
    auto* ad = AdvancedBtn->gameObject()->GetComponent<::ADButton>();
    if (!ad) return;
    eng::WeakRef<BaseItemCom> self(this);
    ad->ShowRewardAD(ItemModel->ID == 1 ? "machineup" : "machinearmup", [self](bool ok) {
        BaseItemCom* c = self.Get();
        // Asked again because the model may have changed while the advertisement ran; without
        // this, a rank that is no longer full could be raised.
        if (!ok || !c || !c->ItemModel || !c->ItemModel->CanAdvanced()) return;
        c->ItemModel->Advanced();
        SetActive(c->AdvancedRoot, false);
        c->RefreshUI();
    });
}
