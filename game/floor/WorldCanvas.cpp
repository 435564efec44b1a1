/*
 * Drives the displays that float over the board and the offer of a bonus gear. Money labels are
 * pooled effects, and recent ones are remembered so that close payments can be summed into them.
 * The reward offer lives in the world's merge record: MergeReward raises its level and opens the
 * panel, Init resumes an offer that was cut short, and the tip button trades an advertisement for
 * the gear. GameContral supplies the free slots and receives the new gear and the automatic
 * accelerations.
 */
#include "game/floor/WorldCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/core/ToolManager.h"
#include "game/core/VFX.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/machines/BaseMachine.h"
#include "game/platform/ADButton.h"
#include "game/ui/MergeRewardPanel.h"
#include "game/ui/TipPanel.h"
#include "game/ui/UIRoot.h"

COG_COMPONENT(WorldCanvas) {}

WorldCanvas* WorldCanvas::Inst = nullptr;

void WorldCanvas::Awake() {
    Inst = this;
    Tip = transform()->Find("Tip");
    PowerUI = eng::ChildComponent<eng::Image>(transform(), "Power/Green");
    FinalPowerUI = eng::ChildComponent<eng::Image>(transform(), "Power/Red");
    GearTip = transform()->Find("GearTip");
    GearTipBtn = eng::ChildComponent<eng::Button>(transform(), "GearTip/ADButton");
    ClickBuffTimeTra = transform()->Find("ClickBuffTime");
    BuffTime = eng::ChildComponent<eng::Text>(transform(), "ClickBuffTime/Time");
    BuffProgress = eng::ChildComponent<eng::Image>(transform(), "ClickBuffTime/Progress");
    if (ClickBuffTimeTra) ClickBuffTimeTra->gameObject()->SetActive(false);
}

void WorldCanvas::OnDestroy() {
    if (GearTipBtn && gearTipListener_) GearTipBtn->onClick.RemoveListener(gearTipListener_);
    gearTipListener_ = 0;
    StopAllRoutines();
    // Cleared only if it still points here, so a canvas that has already taken over stays
    // registered.
    if (Inst == this) Inst = nullptr;
}

void WorldCanvas::Init() {
    if (GearTipBtn && !gearTipListener_)
        gearTipListener_ = GearTipBtn->onClick.AddListener([this] { GearTipBtnCB(); });
    GearLvInfo* info = MergeRecord();
    if (!info) return;
    // A reward from before the last restart that was never offered.
    if (info->MergeRewardLV < info->MergeLV) StartRoutine(MergeReward());
    if (info->HasGetReward)
        HideGearTip();
    else
        ShowGearTip();
}

void WorldCanvas::ShowTip(eng::Vec3 position, float amount) {
    if (amount == 0) return;
    const double now = engine().time().time;
    // Hidden or destroyed labels are dropped before the search, which is why the loop below can
    // use each reference unchecked. Age runs from the first payment; later additions don't extend
    // it.
    std::erase_if(liveTips_, [now](const LiveTip& t) {
        eng::GameObject* go = t.go.Get();
        return !go || !go->activeSelf() || now - t.shownAt > TipMergeAge;
    });
    const std::string label = UIRoot::GetNumStr(amount, 1);
    for (LiveTip& t : liveTips_) {
        eng::Text* text = eng::ChildComponent<eng::Text>(t.go.Get()->transform(), "Tip/Text");
        // long figures reach further than one label width: side by side they would overlap
        const float reach = text ? LabelHalfWidth(*text, text->text) + LabelHalfWidth(*text, label) : 0.f;
        // Labels merge only when close on both axes. Half widths of 0.8 and 0.7 reach 1.5, so
        // payments 1.3 apart across the board are joined although TipMergeWidth is 1.2; two short
        // labels fall back to 1.2.
        if (std::abs(t.position.x - position.x) >= std::max(TipMergeWidth, reach) ||
            std::abs(t.position.z - position.z) >= TipMergeDepth)
            continue;
        // The sum is kept as a number because the shown text is rounded and shortened; position
        // stays that of the first payment.
        t.amount += amount;
        if (text) text->text = UIRoot::GetNumStr(t.amount, 1);
        return;
    }
    eng::Transform* tip = VFX::GetResources("WorldTip", transform());
    if (!tip) return;
    // The height is fixed just above the board, whatever height the payer has.
    tip->SetPosition({position.x, 0.1f, position.z});
    if (eng::Text* text = eng::ChildComponent<eng::Text>(tip, "Tip/Text")) text->text = label;
    tip->gameObject()->SetActive(true);
    liveTips_.push_back({eng::WeakRef<eng::GameObject>(tip->gameObject()), position, amount, now});
}

float WorldCanvas::LabelHalfWidth(const eng::Text& style, const std::string& label) const {
    std::shared_ptr<eng::Font> font = eng::Font::Default();
    // Without a font the width counts as 0 and TipMergeWidth alone decides about merging.
    if (!font) return 0.f;
    const float width = eng::TextLayout::Measure(*font, label, static_cast<float>(style.fontSize)).x;
    return width * transform()->lossyScale().x * 0.5f;  // canvas units -> board units
}

// Power is a cycle time, so smaller values fill more, and finalPower is the part taken off it.
// With limits of 5 and 1, power 3 and finalPower 1, green fills (5 - 3) / 4 * 0.6666 = 0.33, b is
// (5 - 2) / 4 = 0.75, red fills 0.5 and the needle turns to 180 degrees. Zero power means no gear
// power and is handled apart, since the formula would read it as the fastest cycle.
void WorldCanvas::RefreshPowerUI(float power, float finalPower) {
    const float max = Const::MaxCuttingValue, min = Const::MinCuttingValue;
    float green = power == 0 ? 0.f : (max - power) / (max - min) * 0.6666f;
    float b = power == 0 ? 0.f : (max - (power - finalPower)) / (max - min);
    if (PowerUI) PowerUI->SetFillAmount(green);
    if (FinalPowerUI) FinalPowerUI->SetFillAmount(b * 0.6666f);
    GameContral* gc = GameContral::Inst;
    if (gc && gc->Machine && gc->Machine->Pointer)
        gc->Machine->Pointer->SetLocalEulerAngles({std::clamp(b * 240.f, 0.f, 240.f), 0, 0});
}

void WorldCanvas::ShowGearTip() {
    if (!GearTip) return;
    GearTip->gameObject()->SetActive(true);
    GearLvInfo* info = MergeRecord();
    // The index matches a gear one level below the reward level: MergeRewardLV 5 gives index 3,
    // the place of level 4, which is the level GearTipBtnCB hands out.
    if (eng::Transform* list = GearTip->Find("List"); list && info)
        ToolManager::SetAllChildActiveState(list, false, {info->MergeRewardLV - 2});
}

void WorldCanvas::HideGearTip() {
    if (GearTip) GearTip->gameObject()->SetActive(false);
}

void WorldCanvas::RefreshClickBuffTime(float time) {
    // Adds a whole frame's time on each call, so it must be called once per frame or the automatic
    // accelerations come at the wrong rate.
    ClickTimeValue += engine().deltaTime();
    if (ClickTimeValue > Const::OnceClickTime) {
        ClickTimeValue = 0;
        if (GameContral::Inst) GameContral::Inst->StartAccelerate(false);
    }
    // The cast cuts off the fraction: 4.9 seconds left reads "4s".
    if (BuffTime) BuffTime->text = std::to_string(static_cast<int>(time)) + "s";
    if (BuffProgress) BuffProgress->SetFillAmount(time / Const::ClickBuffTime);
}

void WorldCanvas::TryShowMergeRewardPanel() {
    StartRoutine(MergeReward());
}

eng::Routine WorldCanvas::MergeReward() {
    while (!GameContral::Inst || !GameContral::Inst->HasEmptyPlace()) co_await eng::Wait::Frame();
    co_await eng::Wait::Seconds(0.5);
    // Fetched after the waits, so merges made meanwhile are included and no pointer is held across
    // them. Until this point MergeRewardLV stays below MergeLV, which is how Init recognises an
    // offer that never appeared.
    if (GearLvInfo* info = MergeRecord()) {
        info->MergeRewardLV = info->MergeLV;
        info->HasGetReward = false;
    }
    if (UIRoot* ui = UIRoot::Inst.Get()) ui->Add<MergeRewardPanel>();
}

GearLvInfo* WorldCanvas::MergeRecord() {
    WorldInfo* world = DataContral::CurrentWorldInfo();
    return world ? &world->GearLvInfo : nullptr;
}

void WorldCanvas::GearTipBtnCB() {
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    // Checked before the advertisement, because AddGear does nothing on a full board and the
    // reward would be lost.
    if (!gc->HasEmptyPlace()) {
        if (UIRoot* ui = UIRoot::Inst.Get())
            if (TipPanel* tip = ui->Add<TipPanel>()) tip->Show(1, Const::NoSpace);
        return;
    }
    ADButton* ad = GearTipBtn ? GearTipBtn->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!ad) return;
    eng::WeakRef<WorldCanvas> self(this);
    ad->ShowRewardAD("levelbonus", [self](bool ok) {
        WorldCanvas* wc = self.Get();
        // Looked up again when the result arrives instead of being captured with the request.
        GearLvInfo* info = MergeRecord();
        if (!ok || !wc || !info) return;
        info->HasGetReward = true;
        wc->HideGearTip();
        // The gear is one level below the reward level: MergeRewardLV 5 adds a level 4 gear.
        if (GameContral::Inst) GameContral::Inst->AddGear(info->MergeRewardLV - 1);
    });
}
