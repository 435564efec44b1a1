// The smashing machine of world 2 on its own scene: the row after a selection, a standing machine
// without power, one payment per item however often it is struck, the double boost, the lift
// putting each new item on the row's spacing, and burst items going away.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/machines/SmashItem.h"
#include "game/machines/SmashMachine.h"
#include "game/progression/BuffActions.h"
#include "game/progression/BuffMgr.h"
#include "tests/game/ui/MainPanelFixture.h"

namespace {

class SmashWorld : public MainPanelWorld {
  protected:
    void SetUp() override { worldId = 2; }
    void TearDown() override {
        BuffMgr::Inst().Init();
        MainPanelWorld::TearDown();
    }
    SmashMachine& machine() {
        auto* m = dynamic_cast<SmashMachine*>(gc().Machine);
        EXPECT_NE(m, nullptr) << "S2 runs a smashing machine";
        return *m;
    }
    void PowerUp() {
        eng::Vec3 d = gc().DefaultGear->transform()->position();
        Place(1, d.x, d.z - (gc().DefaultGear->Radius + 0.42f - 0.05f));
        ASSERT_GT(gc().BasePower, 0.f);
    }
    int Smashed() {
        const auto& counts = world().CuttingItemNum;
        return counts ? (*counts)[static_cast<size_t>(world().CurrentItemIndex)] : 0;
    }
    // Plays until n items have burst (at most `limit` seconds).
    void PlayUntilSmashed(int n, float limit = 30.f) {
        for (float t = 0; t < limit && Smashed() < n; t += kFrame) engine->Tick(kFrame);
    }
    // Counts the main panel's credits that equal `amount`.
    void CountCredits(float amount) {
        EvtDispatcher::AddListener(Events::OnMoneyChange,
                                   EvtHandler::Lambda(this, [this, amount](const EvtArgs& a) {
                                       credits += std::get<float>(a.at(0)) == amount;
                                   }));
    }
    int credits = 0;
};

TEST_F(SmashWorld, SelectingAnItemResetsTheRowToOneItemWithoutMovingIt) {
    BootUI([](WorldInfo& w) { w.CurrentItemIndex = 2; });
    SmashMachine& m = machine();
    EXPECT_EQ(m.SelectIndex, 2);
    ASSERT_FALSE(m.SmashItemQueue.empty());
    eng::WeakRef<SmashItem> before = m.SmashItemQueue.front();

    m.SelectItem(5);
    EXPECT_FALSE(before.Get()) << "the old row is destroyed";
    ASSERT_EQ(m.SmashItemQueue.size(), 1u);
    SmashItem* item = m.SmashItemQueue.front().Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform()->parent(), m.Group);
    EXPECT_FLOAT_EQ(item->transform()->localPosition().x, -1.6f);
    EXPECT_EQ(item->gameObject()->name, "Pumpkin");
    EXPECT_FLOAT_EQ(m.Group->localPosition().x, 0.8f);
    EXPECT_EQ(m.CuttingNum, 1) << "End ran once";
    EXPECT_TRUE(m.IsMove);
    EXPECT_TRUE(item->IsFrist);
    EXPECT_FALSE(item->Root->gameObject()->activeSelf()) << "fragments hidden until the burst";
}

TEST_F(SmashWorld, WithoutPowerTheRowAndTheClipStandStillAndNothingIsPaid) {
    BootUI([](WorldInfo& w) { w.Money = 0; });
    SmashMachine& m = machine();
    EXPECT_EQ(gc().BasePower, 0.f);
    EXPECT_EQ(m.Speed, 0.f);
    float x = m.Group->localPosition().x;
    float clip = m.animator->normalizedTime();
    Play(6.f);
    EXPECT_FLOAT_EQ(m.Group->localPosition().x, x);
    EXPECT_FLOAT_EQ(m.animator->normalizedTime(), clip);
    EXPECT_EQ(m.CuttingNum, 1);
    EXPECT_EQ(Smashed(), 0);
    EXPECT_FLOAT_EQ(world().Money, 0.f);
}

TEST_F(SmashWorld, EachItemPaysOnceCuttingProfitExactlyOnceHoweverOftenItIsStruck) {
    BootUI([](WorldInfo& w) {
        w.CurrentItemIndex = 3;
        w.Money = 0;
    });
    PowerUp();
    const float each = gc().OnceCuttingProfit();
    ASSERT_NE(each, gc().GearProfit()) << "gear payouts must not count as item payments";
    CountCredits(each);
    PlayUntilSmashed(1);
    ASSERT_EQ(Smashed(), 1);
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(world().MoneyPileNum, 1);

    // The burst item has left the row and shows its fragments.
    SmashMachine& m = machine();
    SmashItem* burst = nullptr;
    for (auto& w : m.SmashItemQueue)
        if (SmashItem* s = w.Get(); s && !s->IsFrist) burst = s;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->parent(), nullptr);
    EXPECT_FALSE(burst->ShowTra->gameObject()->activeSelf());
    EXPECT_TRUE(burst->Root->gameObject()->activeSelf());
    ASSERT_GT(burst->Tras.size(), 1u);

    // More contacts and bursts of the same item pay nothing.
    eng::Collider* tool = m.transform()->Find("Machine/Tool")->gameObject()->GetComponent<eng::Collider>();
    ASSERT_NE(tool, nullptr);
    burst->OnTriggerEnter(tool);
    burst->Explode();
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(Smashed(), 1);

    // The fragments shrink away and the item is gone after 1.55 s.
    eng::WeakRef<SmashItem> ref(burst);
    Play(0.75f);
    ASSERT_TRUE(ref.Get());
    EXPECT_LT(ref.Get()->Tras[0]->localScale().x, 1.f);
    Play(0.9f);
    EXPECT_FALSE(ref.Get());

    // Every further item pays once too.
    PlayUntilSmashed(4);
    EXPECT_EQ(Smashed(), 4);
    EXPECT_EQ(credits, 4);
    EXPECT_EQ(world().MoneyPileNum, 4);
}

TEST_F(SmashWorld, DuringTheDoubleBoostABurstPaysTwiceTheItemIncome) {
    BootUI();
    PowerUp();
    const float each = gc().OnceCuttingProfit();
    BuffMgr::Inst().AddBuff(BuffActions::NewDoubleBuff());
    CountCredits(2 * each);
    PlayUntilSmashed(2);
    EXPECT_EQ(Smashed(), 2);
    EXPECT_EQ(credits, 2);
}

TEST_F(SmashWorld, TheLiftPutsEachNewItemOnTheRowAtTheRowsSpacingAndHeight) {
    BootUI();
    PowerUp();
    SmashMachine& m = machine();
    PlayUntilSmashed(3);
    // Just after the lift has arrived: the new item stands on the row, one place before the tool.
    for (float t = 0; t < 10 && m.animator->normalizedTime() < 0.98f; t += kFrame) engine->Tick(kFrame);
    int inRow = 0;
    for (auto& w : m.SmashItemQueue) {
        SmashItem* s = w.Get();
        if (!s || !s->IsFrist) continue;
        ASSERT_EQ(s->transform()->parent(), m.Group) << "a whole item is on the row, not on the lift";
        eng::Vec3 p = s->transform()->localPosition();
        EXPECT_NEAR(p.y, 0.f, 1e-4f);
        float slots = p.x / 1.6f;
        EXPECT_NEAR(slots, std::round(slots), 1e-3f) << p.x;
        EXPECT_NEAR(m.Group->localPosition().x + p.x, -0.8f, 1e-3f) << "at the lift, before the tool";
        ++inRow;
    }
    EXPECT_EQ(inRow, 1);
}

}  // namespace
