/*
 * Opens a blocked board region for money or after a rewarded advertisement. Init hides a region
 * the world already has open, and otherwise connects the buttons and the money event. Both ways of
 * opening meet in MarkOpen, which writes the world record at once and starts the shrink;
 * FinishOpen then disconnects everything, hides the object and runs UnlockCB. The record is
 * fetched from the current world at each use, not kept.
 */
#include "game/floor/LockArea.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/VFX.h"
#include "game/data/DataContral.h"
#include "game/platform/ADButton.h"
#include "game/platform/SDKManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(LockArea) {
    t.Field("Num", &LockArea::Num).Field("IsADUnlock", &LockArea::IsADUnlock);
}

void LockArea::Awake() {
    Index = transform()->GetSiblingIndex();
    UnlockBtn = eng::ChildComponent<eng::Button>(transform(), "UnlockBtn");
    ADBtn = eng::ChildComponent<eng::Button>(transform(), "ADButton");
    NumTxt = eng::ChildComponent<eng::Text>(transform(), "UnlockBtn/Text");
}

// Null when there is no current world; IsUnlock then reports locked and MarkOpen skips the write.
std::vector<bool>* LockArea::Record() const {
    WorldInfo* info = DataContral::CurrentWorldInfo();
    return info ? &info->LockAreas : nullptr;
}

float LockArea::Money() const {
    WorldInfo* info = DataContral::CurrentWorldInfo();
    return info ? info->Money : 0.f;
}

// An index past the end of the record counts as locked: with two stored entries, the area with
// Index 3 is simply still closed. MarkOpen lengthens the list when needed.
bool LockArea::IsUnlock() const {
    const std::vector<bool>* areas = Record();
    return areas && Index >= 0 && Index < static_cast<int>(areas->size()) &&
           (*areas)[static_cast<size_t>(Index)];
}

void LockArea::Init() {
    if (IsUnlock()) {
        gameObject()->SetActive(false);
        return;
    }
    if (NumTxt) NumTxt->text = UIRoot::GetNumStr(Num, 0);
    // A listener id of 0 means not connected, so a second Init adds no second handler and one tap
    // can't run the callback twice.
    if (UnlockBtn && !unlockListener_)
        unlockListener_ = UnlockBtn->onClick.AddListener([this] { UnlockBtnCB(); });
    if (ADBtn && !adListener_) adListener_ = ADBtn->onClick.AddListener([this] { ADBtnCB(); });
    if (UnlockBtn) UnlockBtn->gameObject()->SetActive(!IsADUnlock);
    if (ADBtn) ADBtn->gameObject()->SetActive(IsADUnlock);
    // Removed before it is added, so that repeated Init calls leave one registration.
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, {this, &LockArea::RefreshBtnState});
    EvtDispatcher::AddListener(Events::OnMoneyChange, {this, &LockArea::RefreshBtnState});
    RefreshBtnState({});
}

void LockArea::RefreshBtnState(const EvtArgs&) {
    // The exact price is enough: a price of 100 with 100 in hand enables the button, 99 does not.
    // UnlockBtnCB refuses by the same comparison.
    if (UnlockBtn) UnlockBtn->interactable = Num <= Money();
}

void LockArea::UnlockBtnCB() {
    // The button stays clickable during the shrink, and a direct call must not pay twice or pay
    // with money the world does not have.
    if (opening_ || IsUnlock() || Num > Money()) return;
    // Payment comes before MarkOpen, so a failed payment leaves the area locked and the record
    // untouched.
    if (!PayPrice()) return;
    MarkOpen();
    if (SDKManager::Inst) SDKManager::Inst->SendEvent(Const::E_Item, EventName(), "", true);
}

bool LockArea::PayPrice() {
    // Money changes only through the open main panel; without it the area is not sold.
    MainPanel* panel = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
    if (!panel) return false;
    panel->SetMoney(-Num);
    return true;
}

void LockArea::ADBtnCB() {
    if (opening_ || IsUnlock()) return;
    ADButton* ad = ADBtn ? ADBtn->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!ad) return;
    // The result may arrive after the area is destroyed, hence the weak reference.
    eng::WeakRef<LockArea> self(this);
    ad->ShowRewardAD(EventName(), [self](bool ok) {
        if (LockArea* area = self.Get()) area->OnAdResult(ok);
    });
}

void LockArea::OnAdResult(bool success) {
    // Checked again because the area may have been opened between the request and its result.
    if (!success || opening_ || IsUnlock()) return;
    MarkOpen();
}

std::string LockArea::EventName() const {
    return "circuitboard" + std::to_string(Index + 1);
}

void LockArea::MarkOpen() {
    // Set before anything else, since it blocks further purchases during the shrink even when
    // there is no record to mark.
    opening_ = true;
    if (std::vector<bool>* areas = Record()) {
        // Index 3 on a list of one entry lengthens it to four; the entries in between are filled
        // with false and stay locked.
        if (static_cast<int>(areas->size()) <= Index) areas->resize(static_cast<size_t>(Index) + 1, false);
        (*areas)[static_cast<size_t>(Index)] = true;
    }
    if (eng::Transform* fx = VFX::GetResources("UnlckEffect"))
        fx->SetPosition(UnlockBtn ? UnlockBtn->transform()->position() : transform()->position());
    eng::Tweens::Scale(transform(), 0.f, 0.25f).SetEase(eng::Ease::InBack).OnComplete([this] {
        FinishOpen();
    });
}

// Listeners are removed and opening_ is cleared before UnlockCB runs, so the callback sees a
// finished area: hidden, recorded as open and no longer opening.
void LockArea::FinishOpen() {
    Disconnect();
    gameObject()->SetActive(false);
    opening_ = false;
    if (UnlockCB) UnlockCB();
}

void LockArea::Disconnect() {
    if (UnlockBtn && unlockListener_) UnlockBtn->onClick.RemoveListener(unlockListener_);
    if (ADBtn && adListener_) ADBtn->onClick.RemoveListener(adListener_);
    // Zeroed ids let a later Init connect again.
    unlockListener_ = adListener_ = 0;
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, {this, &LockArea::RefreshBtnState});
}

// An area destroyed while still locked has not passed through Disconnect, so its money listener
// must be removed here, or the dispatcher would keep an entry for a dead object.
void LockArea::OnDestroy() {
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, {this, &LockArea::RefreshBtnState});
}
