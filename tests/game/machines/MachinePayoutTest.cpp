/*
 * Runs the whole world with its panel open and checks that cuts, unlocked areas and gear offers
 * change money and progress by the right amounts. A test prepares the world record in BootUI, acts
 * through buttons or game time, then compares the record with what the scene shows. The payment
 * tests call PowerUp before they read BasePower, because that value serves as the length of one
 * cutting cycle. They listen to OnMoneyChange to tell a cut's payment from the gears' payments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/floor/DefaultGear.h"
#include "game/floor/LockArea.h"
#include "game/machines/CuttingMachine.h"
#include "tests/game/ui/MainPanelFixture.h"

namespace {

// The world scene with the UI and the main panel open: money really moves.
class MachinePayout : public MainPanelWorld {
  protected:
    void PowerUp() {
        eng::Vec3 d = gc().DefaultGear->transform()->position();
        // The new gear goes on the default gear's x, offset along z by its Radius plus 0.37. The
        // power check below shows that this distance is close enough to drive the machine.
        Place(1, d.x, d.z - (gc().DefaultGear->Radius + 0.42f - 0.05f));
        ASSERT_GT(gc().BasePower, 0.f);
    }
};

TEST_F(MachinePayout, EveryCutPaysOnceCuttingProfitThroughTheMainPanel) {
    BootUI([](WorldInfo& w) {
        w.CurrentItemIndex = 2;  // Bamboo: 6 slices, slabs end to end
        w.Money = 0;
    });
    PowerUp();
    float cycle = gc().BasePower;
    float each = gc().OnceCuttingProfit();
    // A zero profit would make the count of matching credits meaningless.
    ASSERT_GT(each, 0.f);
    // Gears on the chain pay too, other amounts: count the credits of exactly one item's worth.
    int credits = 0;
    double credited = 0;
    // Every credit goes into the sum, but only those exactly equal to one cut's profit are
    // counted.
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [&](const EvtArgs& a) {
                                   float v = std::get<float>(a.at(0));
                                   credited += v;
                                   credits += v == each;
                               }));
    // With equal amounts, gear credits would be counted as cuts.
    ASSERT_NE(each, gc().GearProfit());
    // The extra 0.05 s keeps the seventh cut inside the played time despite frame rounding. Seven
    // cuts at 6 slices a slab means the last one falls on the second slab.
    Play(cycle * 7 + 0.05f);
    int cuts = (*world().CuttingItemNum)[2];
    EXPECT_EQ(cuts, 7) << "every cycle cuts a slice, across the end of the first slab too";
    EXPECT_EQ(credits, 7);
    EXPECT_EQ(world().MoneyPileNum, 7);
    // Money started at 0, so the balance must match all credits, gear payouts included.
    EXPECT_NEAR(world().Money, credited, 1e-2);
    // The listener holds references to this test's locals, so it has to go before they do. The
    // empty lambda only serves to name the handler registered under the same owner.
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [](const EvtArgs&) {}));
    EXPECT_EQ(panel->MoneyTxt->text, UIRoot::GetNumStr(world().Money, 0));
}

TEST_F(MachinePayout, PaidAreaChargesItsPriceOnceEvenWhenPressedDuringTheShrink) {
    BootUI([](WorldInfo& w) { w.Money = 1000; });
    LockArea* area = gc().LockAreas.at(0);
    ASSERT_TRUE(area->UnlockBtn->interactable);
    Press(area->UnlockBtn);
    // The price is 300, so one charge leaves 700 and a second would leave 400.
    EXPECT_FLOAT_EQ(world().Money, 700);
    EXPECT_TRUE(world().LockAreas[0]);
    EXPECT_TRUE(Sent("world1:unlock:circuitboard1"));
    ASSERT_TRUE(area->gameObject()->activeSelf()) << "shrinking";
    // Calling the callback directly skips the button's own interactable check, so the area itself
    // has to refuse the repeat. The Press after it covers the normal route.
    area->UnlockBtnCB();  // a second press while it shrinks
    Press(area->UnlockBtn);
    EXPECT_FLOAT_EQ(world().Money, 700);
    EXPECT_EQ(Count("world1:unlock:circuitboard1"), 1);
    Play(0.3f);
    EXPECT_FALSE(area->gameObject()->activeSelf());
    EXPECT_TRUE(gc().MultipleGears.at(0)->IsUnlock());
    EXPECT_FLOAT_EQ(world().Money, 700);
}

TEST_F(MachinePayout, AreaTheWorldCannotAffordStaysShutWhenPressed) {
    // One less than the price of 300, so the comparison is tested right at its edge.
    BootUI([](WorldInfo& w) { w.Money = 299; });
    LockArea* area = gc().LockAreas.at(0);
    EXPECT_FALSE(area->UnlockBtn->interactable);
    Press(area->UnlockBtn);
    Play(0.5f);
    EXPECT_FLOAT_EQ(world().Money, 299);
    EXPECT_FALSE(world().LockAreas[0]);
    // 299 + 1 = 300: having exactly the price is enough.
    panel->SetMoney(1);  // money reaches the price: the button wakes up
    EXPECT_TRUE(area->UnlockBtn->interactable);
}

TEST_F(MachinePayout, AdvertisedAreaOpensThroughItsRewardButton) {
    BootUI();
    LockArea* area = gc().LockAreas.at(1);
    ASSERT_TRUE(area->IsADUnlock);
    Press(area->ADBtn);
    WatchAd();
    EXPECT_TRUE(world().LockAreas[1]);
    EXPECT_TRUE(Sent("world1:adsuccess:circuitboard2"));
    Play(0.3f);
    EXPECT_TRUE(gc().MultipleGears.at(1)->IsUnlock());
}

}  // namespace

#include "game/floor/WorldCanvas.h"

namespace {

TEST_F(MachinePayout, GearOfferPaysAGearOneLevelBelowTheMergeLevel) {
    BootUI([](WorldInfo& w) {
        w.GearLvInfo.MergeLV = 4;
        w.GearLvInfo.MergeRewardLV = 4;
        w.GearLvInfo.HasGetReward = false;  // offered before the restart, not taken
    });
    WorldCanvas* wc = WorldCanvas::Inst;
    ASSERT_TRUE(Active(wc->GearTip));
    // Taken before the reward, so that exactly one added gear can be proved.
    size_t before = gc().Gears.size();
    Press(wc->GearTipBtn);
    WatchAd();
    EXPECT_TRUE(world().GearLvInfo.HasGetReward);
    EXPECT_FALSE(Active(wc->GearTip));
    ASSERT_EQ(gc().Gears.size(), before + 1);
    // Merge level 4 gives a reward of level 3.
    EXPECT_EQ(Newest()->LV, 3);
    EXPECT_TRUE(Newest()->IsConnect) << "the reward lands on a free slot";
}

TEST_F(MachinePayout, GearOfferKeptWhenTheAdvertisementFails) {
    BootUI(
        [](WorldInfo& w) {
            w.GearLvInfo.MergeLV = 4;
            w.GearLvInfo.MergeRewardLV = 4;
            w.GearLvInfo.HasGetReward = false;
        },
        eng::AdMode::Close);
    size_t before = gc().Gears.size();
    WorldCanvas::Inst->GearTipBtn->OnSubmit();
    WatchAd();
    // The flag must stay false, or the offer would be lost without a reward.
    EXPECT_FALSE(world().GearLvInfo.HasGetReward);
    EXPECT_TRUE(Active(WorldCanvas::Inst->GearTip));
    EXPECT_EQ(gc().Gears.size(), before);
}

TEST_F(MachinePayout, GearOfferWithoutAFreeSlotRequestsNoAdvertisement) {
    BootUI([](WorldInfo& w) {
        w.GearLvInfo.MergeLV = 4;
        w.GearLvInfo.MergeRewardLV = 4;
        w.GearLvInfo.HasGetReward = false;
    });
    // One gear is added per birth place, and the assertion after the loop confirms that no place
    // is left.
    for (size_t i = 0; i < gc().birthPlaces.size(); ++i) gc().AddGear(1);
    ASSERT_FALSE(gc().HasEmptyPlace());
    // Counted after the filling, so the filler gears don't hide a wrongly granted one.
    size_t before = gc().Gears.size();
    WorldCanvas::Inst->GearTipBtn->OnSubmit();
    WatchAd();
    // A missing click event shows that the request stopped before any video was asked for.
    EXPECT_EQ(Count("world1:adclick:levelbonus"), 0);
    EXPECT_FALSE(world().GearLvInfo.HasGetReward);
    EXPECT_EQ(gc().Gears.size(), before);
}

}  // namespace

#include "game/progression/BuffMgr.h"
#include "game/progression/DoubleBuff.h"

namespace {

TEST_F(MachinePayout, DoubleBoostDoublesEveryCut) {
    BootUI([](WorldInfo& w) { w.CurrentItemIndex = 1; });  // one item per cycle
    PowerUp();
    float each = gc().OnceCuttingProfit();
    std::vector<float> credits;
    EvtDispatcher::AddListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [&](const EvtArgs& a) {
                                   float v = std::get<float>(a.at(0));
                                   // Only the plain and the doubled amount are kept, in order of
                                   // arrival, so the list shows when the boost took effect.
                                   if (v == each || v == 2 * each) credits.push_back(v);
                               }));
    ASSERT_NE(each, gc().GearProfit());
    ASSERT_NE(2 * each, gc().GearProfit());
    // The 0.05 s margin carries over into the next stretch: cuts one and two fall before the
    // boost, and three and four before 4 cycles + 0.05 s.
    Play(gc().BasePower * 2 + 0.05f);
    BuffMgr::Inst().AddBuff(
        std::make_shared<DoubleBuff>(Const::DoubleBuffName, 1000.f, nullptr, nullptr, nullptr));
    Play(gc().BasePower * 2);
    // The manager is reached through a global accessor, so the boost is stopped here instead of
    // being left running.
    BuffMgr::Inst().StopAllBuff();
    EvtDispatcher::RemoveListener(Events::OnMoneyChange, EvtHandler::Lambda(this, [](const EvtArgs&) {}));
    EXPECT_EQ(credits, (std::vector<float>{each, each, 2 * each, 2 * each}));
}

}  // namespace
