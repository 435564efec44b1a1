// The layout check of the world canvas, the UI that lies on the ground of the world: the lock
// areas with their price or video buttons, the power gauge, the click-boost timer, the gear-reward
// offer and the payout tips that rise from the gears. Seen through the game camera at 9:16 and
// 9:21 in either world, over the main panel. The rules are in LayoutRules.h.
#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGeometry.h"
#include "game/core/Const.h"
#include "game/floor/BaseGear.h"
#include "game/floor/BirthPlace.h"
#include "game/floor/GameContral.h"
#include "game/floor/LockArea.h"
#include "game/floor/WorldCanvas.h"
#include "game/ui/Tip.h"
#include "tests/game/ui/LayoutRules.h"

namespace {

using namespace layout;

class WorldCanvasLayout : public LayoutCheck, public ::testing::WithParamInterface<std::tuple<float, int>> {
  protected:
    float wideAmount_ = 0;  // the payout whose tip label is widest
};

TEST_P(WorldCanvasLayout, LockAreasMarkersOfferAndTipsLegibleTappableAndUncovered) {
    screenHeight = std::get<0>(GetParam());
    BootBusy(std::get<1>(GetParam()));
    MainPanel* main = UIRoot::Inst->Get<MainPanel>();
    ASSERT_NE(main, nullptr);
    if (!main->IsShowBuff) {
        ASSERT_TRUE(RunUntil([main] { return main->IsShowBuff; }, 25));
    }
    WorldCanvas* wc = WorldCanvas::Inst;
    ASSERT_NE(wc, nullptr);
    // Everything the canvas can show at once: every lock area still locked, the click-boost timer
    // running, the gear-reward offer after a declined reward.
    ASSERT_FALSE(GameContral::Inst->LockAreas.empty());
    for (LockArea* a : GameContral::Inst->LockAreas) EXPECT_TRUE(a->gameObject()->activeInHierarchy());
    wc->ClickBuffTimeTra->gameObject()->SetActive(true);
    wc->RefreshClickBuffTime(Const::ClickBuffTime);
    wc->ShowGearTip();
    Play(0.2);

    std::vector<std::string> failures = Check(wc->gameObject(), "WorldCanvas");
    for (const std::string& l : CheckLegible(wc->gameObject(), "WorldCanvas")) failures.push_back(l);
    // The pieces a player reads or taps, one by one: apart from each other, none under the main panel.
    std::vector<eng::Transform*> pieces = {wc->transform()->Find("Power"), wc->ClickBuffTimeTra, wc->GearTip};
    for (LockArea* a : GameContral::Inst->LockAreas) pieces.push_back(a->transform());
    for (const std::string& l : CheckApart(wc->gameObject(), pieces)) failures.push_back(l);
    for (eng::Transform* t : pieces)
        for (const std::string& l : CheckUiInView(main->gameObject(), t)) failures.push_back(l);
    EXPECT_TRUE(failures.empty()) << Lines(failures);

    // A payout tip over every slot at the top of its rise, with the widest figure it shows.
    wc->HideGearTip();
    std::vector<std::string> tips;
    for (BirthPlace* slot : GameContral::Inst->birthPlaces) {
        wc->ShowTip(slot->transform()->position(), 7777777.f);  // a figure measured at its widest
        Play(0.6);
        std::vector<Tip*> shown;
        wc->gameObject()->GetComponentsInChildren<Tip>(shown);
        ASSERT_EQ(shown.size(), 1u) << "one tip at a time";
        eng::Transform* tip = shown.front()->transform();
        for (const std::string& l : Check(tip->gameObject(), slot->gameObject()->name + "/WorldTip"))
            tips.push_back(l);
        for (const std::string& l : CheckLegible(tip->gameObject(), slot->gameObject()->name + "/WorldTip"))
            tips.push_back(l);
        for (const std::string& l : CheckUiInView(main->gameObject(), tip->Find("Tip/Text")))
            tips.push_back(slot->gameObject()->name + ": " + l);
        Play(1);  // gone before the next one
    }
    EXPECT_TRUE(tips.empty()) << Lines(tips);

    // Tips of any two slots paying at once, with the widest figure a tip writes: merged into one,
    // or their letters apart.
    float widest = 0;
    std::string widestLabel;
    for (float amount = 999.999f; amount < 3e38f; amount *= 1000) {
        const std::string label = UIRoot::GetNumStr(amount, 1);
        const float w = eng::TextLayout::Measure(*font_, label, 48).x;
        if (w > widest) widest = w, widestLabel = label, wideAmount_ = amount;
    }
    std::vector<std::string> apart;
    const std::vector<BirthPlace*>& slots = GameContral::Inst->birthPlaces;
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t j = i + 1; j < slots.size(); ++j) {
            wc->ShowTip(slots[i]->transform()->position(), wideAmount_);
            wc->ShowTip(slots[j]->transform()->position(), wideAmount_);
            Play(0.6);
            std::vector<eng::Text*> labels;
            std::vector<Tip*> shown;
            wc->gameObject()->GetComponentsInChildren<Tip>(shown);
            for (Tip* tip : shown)
                labels.push_back(eng::ChildComponent<eng::Text>(tip->transform(), "Tip/Text"));
            if (labels.size() == 2) {
                auto a = InkRectOf(*font_, labels[0]), b = InkRectOf(*font_, labels[1]);
                ASSERT_TRUE(a && b);
                if (Overlap(*a, *b))
                    apart.push_back(slots[i]->gameObject()->name + " \"" + labels[0]->text + "\" " +
                                    RectText(*a) + " overlaps " + slots[j]->gameObject()->name + " \"" +
                                    labels[1]->text + "\" " + RectText(*b));
            }
            Play(1);
        }
    EXPECT_TRUE(apart.empty()) << widestLabel << Lines(apart);
}

INSTANTIATE_TEST_SUITE_P(AspectsAndWorlds, WorldCanvasLayout,
                         ::testing::Combine(::testing::Values(1920.f, 2520.f), ::testing::Values(1, 2)));

}  // namespace
