#pragma once
// The world-space canvas of a world scene: the machine's power gauge, the floating money labels
// of paying gears, the click-boost countdown and the gear-reward offer after a new merge level.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Image;
class Text;
class Transform;
}  // namespace eng

class GearLvInfo;

class WorldCanvas : public eng::Component {
  public:
    static WorldCanvas* Inst;

    eng::Transform* Tip = nullptr;               // child "Tip"
    eng::Image* PowerUI = nullptr;               // "Power/Green": base power fill
    eng::Image* FinalPowerUI = nullptr;          // "Power/Red": boosted power fill
    eng::Transform* GearTip = nullptr;           // "GearTip": the gear-reward offer
    eng::Button* GearTipBtn = nullptr;           // "GearTip/ADButton"
    eng::Transform* ClickBuffTimeTra = nullptr;  // "ClickBuffTime", hidden when created
    eng::Text* BuffTime = nullptr;               // "ClickBuffTime/Time"
    eng::Image* BuffProgress = nullptr;          // "ClickBuffTime/Progress"
    float ClickTimeValue = 0;                    // seconds since the last automatic acceleration

    void Awake() override;
    void OnDestroy() override;

    void Init();
    // Floating money label of a paying gear; nothing for 0. A payment whose label would lie over a
    // label that has only just come up is added to that label instead, so neighbouring gears paying
    // together read as one sum and never as a run of overlapping figures.
    void ShowTip(eng::Vec3 position, float amount);
    // Gauge fills and the machine's needle; a shorter cycle time fills more.
    void RefreshPowerUI(float power, float finalPower);
    void ShowGearTip();
    void HideGearTip();
    // Every frame of a running click boost with its remaining seconds (0 when it starts).
    void RefreshClickBuffTime(float time);
    // After a first merge to a level of 3 or more: offers the merge reward once a slot is free.
    void TryShowMergeRewardPanel();

    // A new label within this distance of a young one (board units, across and along the board)
    // would overlap it: about one label wide, one label high plus its rise. Across, labels of long
    // figures reach further: half of each one's width.
    static constexpr float TipMergeWidth = 1.2f;
    static constexpr float TipMergeDepth = 1.0f;
    static constexpr float TipMergeAge = 0.5f;  // scaled seconds a label takes in more payments

  private:
    // Half the width `label` shows across the board in the style of `style` (board units).
    float LabelHalfWidth(const eng::Text& style, const std::string& label) const;
    struct LiveTip {
        eng::WeakRef<eng::GameObject> go;
        eng::Vec3 position{0.f};
        float amount = 0;
        double shownAt = 0;
    };
    std::vector<LiveTip> liveTips_;
    static GearLvInfo* MergeRecord();
    void GearTipBtnCB();
    eng::Routine MergeReward();
    int gearTipListener_ = 0;
};
