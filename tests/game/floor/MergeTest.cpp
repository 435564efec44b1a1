// Slots and merging: equal levels merge on the slot, the merge record and its reward trigger, the
// maximum level, and a drop back onto a slot that was filled meanwhile.
#include "engine/render/TextMesh.h"
#include "game/floor/WorldCanvas.h"
#include "tests/game/floor/FloorFixture.h"

// The two purchases land on slots 0 and 1. The second gear is held over the first without a
// release, and the merge itself must end the drag, destroy both gears and put a new one of level 2
// on slot 0.
TEST_F(FloorWorld, HoldingAGearOverAnEqualOneMergesWithoutLifting) {
    Boot();
    int merges = 0;
    EvtDispatcher::AddListener(Events::OnGearMerge,
                               EvtHandler::Lambda(this, [&](const EvtArgs&) { ++merges; }));
    gc().AddGear(1);
    gc().AddGear(1);
    Play(0.3f);
    BaseGear* a = OnSlot(0);
    BaseGear* b = OnSlot(1);
    ASSERT_TRUE(a && b);
    // Both gears are destroyed by the merge, so weak references are needed to see it; `a` and `b`
    // must not be followed afterwards.
    eng::WeakRef<BaseGear> ra(a), rb(b);
    DragGear(b, a->transform()->position().x, a->transform()->position().z, /*lift=*/false);
    EXPECT_FALSE(CameraControl::Inst->IsSelect) << "the drag ended over the merge partner";
    Play(0.3f);
    // The finger goes up after the drag has already ended; this late release must not merge or
    // drop anything again, hence the single merge counted below.
    input->FeedPointerUp();
    Play(0.1f);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    ASSERT_EQ(gc().Gears.size(), 1u);
    BaseGear* merged = OnSlot(0);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->LV, 2);
    EXPECT_EQ(OnSlot(1), nullptr);
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(world().GearLvInfo.MergeLV, 2);
    EXPECT_EQ(world().GearLvInfo.MergeRewardLV, 2) << "levels 1 and 2 carry no reward";
    EXPECT_TRUE(world().GearLvInfo.HasGetReward);
}

TEST_F(FloorWorld, FirstMergeToLevelThreeStartsTheRewardOfferOnce) {
    Boot();
    ASSERT_NE(WorldCanvas::Inst, nullptr);
    // Both rounds share one world. The first raises the merge record to 3; the second reaches the
    // same level again, so the record does not rise and no new offer may follow.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        gc().birthPlaces[0]->CreatGrea(2);
        gc().birthPlaces[1]->CreatGrea(2);
        Play(0.3f);
        DragGear(OnSlot(1), OnSlot(0)->transform()->position().x, OnSlot(0)->transform()->position().z);
        Play(0.3f);
        ASSERT_NE(OnSlot(0), nullptr);
        EXPECT_EQ(OnSlot(0)->LV, 3);
        EXPECT_EQ(world().GearLvInfo.MergeLV, 3);
        Play(0.6f);  // the offer waits for a free slot, then half a second
        EXPECT_EQ(world().GearLvInfo.MergeRewardLV, 3);
        if (round == 0) {
            EXPECT_FALSE(world().GearLvInfo.HasGetReward) << "offered";
            world().GearLvInfo.HasGetReward = true;  // as if taken
        } else {
            EXPECT_TRUE(world().GearLvInfo.HasGetReward) << "a second merge to 3 offers nothing";
        }
        // Empties slot 0 so that the next round can fill it again.
        gc().DestroyGrea(OnSlot(0));
        Play(0.1f);
    }
}

TEST_F(FloorWorld, GearsAtTheMaximumLevelDoNotMerge) {
    Boot();
    const int top = gc().MaxGearLV();
    ASSERT_EQ(top, 10);
    gc().birthPlaces[0]->CreatGrea(top);
    gc().birthPlaces[1]->CreatGrea(top);
    Play(0.3f);
    BaseGear* a = OnSlot(0);
    BaseGear* b = OnSlot(1);
    ASSERT_TRUE(a && b);
    // Slot 0 is taken and its gear has no higher level to merge into, so both the merge and the
    // plain drop are refused.
    EXPECT_FALSE(gc().birthPlaces[0]->CanMerge(b));
    EXPECT_FALSE(gc().birthPlaces[0]->ChackCanPutDown(b));
    DragGear(b, a->transform()->position().x, a->transform()->position().z);
    Play(0.4f);
    EXPECT_EQ(OnSlot(0), a);
    EXPECT_EQ(OnSlot(1), b) << "went back to its own slot";
    EXPECT_EQ(gc().Gears.size(), 2u);

    // One level below the top still merges, into the top level.
    gc().DestroyGrea(a);
    gc().DestroyGrea(b);
    Play(0.1f);
    // Level 9 twice gives 10, which shows that the limit applies to the gears being merged and not
    // to the result.
    gc().birthPlaces[0]->CreatGrea(top - 1);
    gc().birthPlaces[1]->CreatGrea(top - 1);
    Play(0.3f);
    DragGear(OnSlot(1), OnSlot(0)->transform()->position().x, OnSlot(0)->transform()->position().z);
    Play(0.3f);
    ASSERT_NE(OnSlot(0), nullptr);
    EXPECT_EQ(OnSlot(0)->LV, top);
    EXPECT_EQ(gc().Gears.size(), 1u);
}

TEST_F(FloorWorld, SlotLabelShowsTheLevelOfItsGear) {
    Boot();
    // A slot without a label reads "?", which matches no expected text, so the test fails instead
    // of following a null pointer.
    auto label = [&](int i) {
        eng::Transform* lv = gc().birthPlaces[i]->LV;
        return lv ? lv->gameObject()->GetComponent<eng::TextMesh>()->text : std::string("?");
    };
    EXPECT_EQ(label(0), "");
    gc().AddGear(4);
    Play(0.3f);
    EXPECT_EQ(label(0), "LV.4");
    // An open spot on the board: the gear leaves the slot for good and the label must clear.
    DragGear(OnSlot(0), -2.0f, 2.0f);
    Play(0.2f);
    EXPECT_EQ(label(0), "");
}

TEST_F(FloorWorld, AGearReturningToASlotFilledMeanwhileStaysFree) {
    Boot();
    gc().AddGear(2);
    Play(0.3f);
    BaseGear* g = OnSlot(0);
    ASSERT_NE(g, nullptr);
    // Released over the board edge: it flies back for 0.2 s; a purchase takes the empty slot first.
    DragGear(g, -2.0f, 4.8f);
    // DragGear plays a single frame after the release, so the gear is still in flight. Its slot
    // was freed when it was picked up, and the purchase therefore lands on slot 0.
    gc().AddGear(1);
    Play(0.5f);
    ASSERT_EQ(gc().Gears.size(), 2u) << "no merge of unequal gears";
    BaseGear* bought = OnSlot(0);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->LV, 1);
    // Levels 2 and 1 cannot merge and the slot is taken, so the returning gear ends up attached to
    // no slot but keeps its level.
    EXPECT_FALSE(g->IsConnect);
    EXPECT_EQ(g->LV, 2);
}
