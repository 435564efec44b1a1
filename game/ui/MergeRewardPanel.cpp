/*
 * Offers a bonus gear in exchange for a rewarded advertisement, with a plain close as the way to
 * decline. Init leaves visible the one picture that fits the current world and reward level, and
 * both buttons end in CloseSelf, which closes the panel through UIRoot. The steps share the
 * current world's merge record and fetch it anew each time, because the advertisement's result may
 * arrive after the panel has gone.
 */
#include "game/ui/MergeRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/ToolManager.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/floor/WorldCanvas.h"
#include "game/platform/ADButton.h"
#include "game/platform/SDKManager.h"
#include "game/ui/PopIn.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(MergeRewardPanel) {
    t.Inherits<BasePanel>();
}

namespace {
int WorldIndex() {
    const WorldModel* w = DataContral::CurrentWorld();
    return w ? w->ID - 1 : 0;
}
// Points into the world's own record, so setting HasGetReward through it changes the game data and
// not a copy.
GearLvInfo* MergeRecord() {
    WorldInfo* w = DataContral::CurrentWorldInfo();
    return w ? &w->GearLvInfo : nullptr;
}
void CloseSelf() {
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Close<MergeRewardPanel>();
}
}  // namespace

void MergeRewardPanel::Awake() {
    CloseBtn = eng::ChildComponent<eng::Button>(transform(), "Close");
    ADBtn = eng::ChildComponent<eng::Button>(transform(), "ADButton");
    MoneyListTra = transform()->Find("Root/MoneyList");
    Effect = transform()->Find("Root/Effect");
    if (MoneyListTra) ToolManager::SetAllChildActiveState(MoneyListTra, false, {WorldIndex()});
}

void MergeRewardPanel::Init() {
    BasePanel::Init();
    if (CloseBtn) closeId_ = CloseBtn->onClick.AddListener([this] { CloseBtnCB(); });
    if (ADBtn) adId_ = ADBtn->onClick.AddListener([this] { ADBtnCB(); });
    const GearLvInfo* info = MergeRecord();
    // Children count from 0, hence the 2: with MergeRewardLV 5, child 3 (the fourth picture) stays
    // visible, and a paid advertisement calls AddGear(4).
    if (MoneyListTra && info && MoneyListTra->childCount() > WorldIndex())
        ToolManager::SetAllChildActiveState(MoneyListTra->GetChild(WorldIndex()), false,
                                            {info->MergeRewardLV - 2});
    PopIn(MoneyListTra, Effect);
}

void MergeRewardPanel::Close() {
    BasePanel::Close();
    if (CloseBtn && closeId_) CloseBtn->onClick.RemoveListener(closeId_);
    if (ADBtn && adId_) ADBtn->onClick.RemoveListener(adId_);
    closeId_ = adId_ = 0;
}

void MergeRewardPanel::ADBtnCB() {
    GearLvInfo* info = MergeRecord();
    if (!info) return;
    const int mergeLv = info->MergeLV;
    if (ADButton* ad = ADBtn ? ADBtn->gameObject()->GetComponent<ADButton>() : nullptr) {
        // The callback captures nothing of the panel, so it can still pay out or bring the gear
        // tip back once the panel is closed.
        ad->ShowRewardAD("levelbonus", [](bool ok) {
            GearLvInfo* rec = MergeRecord();
            if (!rec) return;
            if (ok) {
                rec->HasGetReward = true;
                if (WorldCanvas::Inst) WorldCanvas::Inst->HideGearTip();
                if (GameContral::Inst) GameContral::Inst->AddGear(rec->MergeRewardLV - 1);
            } else if (WorldCanvas::Inst) {
                WorldCanvas::Inst->ShowGearTip();
            }
        });
    }
    CloseSelf();  // `this` is gone from here on
    if (mergeLv % 2 == 1 && SDKManager::Inst) SDKManager::Inst->GoodReceived();
}

void MergeRewardPanel::CloseBtnCB() {
    GearLvInfo* info = MergeRecord();
    // A missing record gives 0, which is even, so the test of info below is what prevents
    // GoodReceived in that case.
    const int mergeLv = info ? info->MergeLV : 0;
    CloseSelf();
    if (WorldCanvas::Inst) WorldCanvas::Inst->ShowGearTip();
    if (info && mergeLv % 2 == 0 && SDKManager::Inst) SDKManager::Inst->GoodReceived();
}
