/*
 * Plays the cutting machine, the lock areas and the merge-reward offer on the booted world scene,
 * where the gear board, not the test, supplies the power. A gear placed against the drive gear
 * gives the board its power, which sets the machine's speed, and each paid cut then shows up in
 * the world record and as a money pile. Boot's callback edits the record before the scene starts,
 * so tests of restored state set it there. Timed effects are checked by playing just short of or
 * just past their delay.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/floor/DefaultGear.h"
#include "game/floor/LockArea.h"
#include "game/floor/WorldCanvas.h"
#include "game/machines/CuttingMachine.h"
#include "tests/game/floor/FloorFixture.h"

namespace {

// The cutting machine, lock areas and world canvas as the world scene "S1" has them.
class MachineOnBoard : public FloorWorld {
  protected:
    // Null if the board's machine is of another type, so the first test asserts it before use.
    CuttingMachine* machine() { return dynamic_cast<CuttingMachine*>(gc().Machine); }
    // A level-lv gear meshing with the drive gear, below it.
    BaseGear* PowerUp(int lv = 1) {
        eng::Vec3 d = gc().DefaultGear->transform()->position();
        // The distance does not depend on lv: a gear of any level is placed equally far from the
        // drive gear.
        float r = gc().DefaultGear->Radius + 0.42f - 0.05f;
        return Place(lv, d.x, d.z - r);
    }
    // Index of the one active child, -1 if none is active and 99 if several are, so comparing with
    // an index also proves that the others are hidden.
    int VisibleChild(const char* path) {
        eng::Transform* t = machine()->transform()->Find(path);
        int shown = -1;
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf()) shown = shown < 0 ? i : 99;
        return shown;
    }
};

TEST_F(MachineOnBoard, StartsOnTheRecordedItemAndModelAndStandsStillWithoutPower) {
    Boot([](WorldInfo& w) {
        w.CurrentItemIndex = 3;
        w.Income.Rank = 1;
    });
    ASSERT_NE(machine(), nullptr);
    EXPECT_EQ(machine()->SelectIndex, 3);
    EXPECT_EQ(machine()->CutItemQueue.size(), 10u);
    EXPECT_EQ(VisibleChild("Machine/Models"), 1);
    EXPECT_EQ(VisibleChild("Machine/GiyotinKnife/Models"), 1);
    EXPECT_EQ(gc().BasePower, 0.f);
    EXPECT_EQ(machine()->Speed, 0.f);
    Play(4);
    EXPECT_EQ(machine()->CuttingNum, -1);
    EXPECT_EQ(world().MoneyPileNum, 0);
}

TEST_F(MachineOnBoard, PoweredBoardRunsTheMachineAtTheSpeedUpgradesCycle) {
    Boot();
    PowerUp();
    ASSERT_GT(gc().GearPower, 0.f);
    // BasePower is the cycle time in seconds, so a smaller value means a faster machine.
    float cycle = gc().BasePower;
    ASSERT_GT(cycle, 0.f);
    EXPECT_FLOAT_EQ(machine()->Speed, 2 / cycle);
    EXPECT_FLOAT_EQ(machine()->animator->GetFloat("Speed"), 2 / cycle);
    // Three cycles and a little more: CuttingNum counts from -1 and so reads 2, while three cuts
    // have been paid.
    Play(cycle * 3 + 0.1f);
    EXPECT_EQ(machine()->CuttingNum, 2);
    EXPECT_EQ((*world().CuttingItemNum)[0], 3) << "one log per cycle";
    EXPECT_EQ(world().MoneyPileNum, 3) << "each paid cut drops a money pile";
}

TEST_F(MachineOnBoard, TapsShortenTheCycleAndTurnTheGaugeNeedle) {
    Boot();
    PowerUp();
    float base = gc().BasePower;
    gc().StartAccelerate(false);
    Play(0.2f);
    ASSERT_GT(gc().FinalPower(), 0.f);
    float boosted = 2 / (base - gc().FinalPower());
    EXPECT_NEAR(machine()->Speed, boosted, 1e-3);
    // The needle turns with the shortened cycle: 3 s is 0 degrees, 0.5 s is 2.5 / 2.5 * 240 = 240,
    // and anything faster stays at 240.
    float b = (3 - (base - gc().FinalPower())) / 2.5f;
    EXPECT_NEAR(machine()->Pointer->localEulerAngles().x, std::min(240.f, b * 240), 0.5);
    Play(3);  // the boost decays away
    EXPECT_EQ(gc().FinalPower(), 0.f);
    EXPECT_NEAR(machine()->Speed, 2 / base, 1e-4);
}

TEST_F(MachineOnBoard, OpenedAreaUnlocksItsMultiplierAtTheEndOfTheShrink) {
    Boot();
    LockArea* area = gc().LockAreas.at(0);
    MultipleGear* gear = gc().MultipleGears.at(0);
    ASSERT_FALSE(gear->IsUnlock());
    // The record changes at once, while the multiplier stays locked until the area has finished
    // shrinking and is hidden.
    area->OnAdResult(true);
    EXPECT_TRUE(world().LockAreas[0]) << "recorded open while it shrinks";
    EXPECT_TRUE(gear->Lock->gameObject()->activeSelf());
    Play(0.3f);
    EXPECT_FALSE(area->gameObject()->activeSelf());
    EXPECT_TRUE(gear->IsUnlock());
    EXPECT_FALSE(gear->Lock->gameObject()->activeSelf());
}

TEST_F(MachineOnBoard, AreaOpenInTheRecordStartsHidden) {
    // Area and multiplier share an index: opening 2 frees multiplier 2 and leaves area 1 in place.
    Boot([](WorldInfo& w) { w.LockAreas[2] = true; });
    EXPECT_FALSE(gc().LockAreas.at(2)->gameObject()->activeSelf());
    EXPECT_TRUE(gc().LockAreas.at(1)->gameObject()->activeSelf());
    EXPECT_TRUE(gc().MultipleGears.at(2)->IsUnlock());
}

TEST_F(MachineOnBoard, MergeRewardWaitsForAFreeSlotThenHalfASecond) {
    Boot([](WorldInfo& w) {
        // MergeLV ahead of MergeRewardLV means that an offer is due; when it is made,
        // MergeRewardLV catches up.
        w.GearLvInfo.MergeLV = 5;
        w.GearLvInfo.MergeRewardLV = 4;
    });
    // The offer from before the restart: a slot is free, so it comes 0.5 s after the canvas starts.
    EXPECT_EQ(world().GearLvInfo.MergeRewardLV, 4);
    Play(0.6f);
    EXPECT_EQ(world().GearLvInfo.MergeRewardLV, 5);
    EXPECT_FALSE(world().GearLvInfo.HasGetReward);

    world().GearLvInfo.MergeLV = 6;
    // One gear for each slot fills the board, so the offer asked for below has nowhere to go.
    for (size_t i = 0; i < gc().birthPlaces.size(); ++i) gc().AddGear(1);
    ASSERT_FALSE(gc().HasEmptyPlace());
    WorldCanvas::Inst->TryShowMergeRewardPanel();
    Play(2);
    EXPECT_EQ(world().GearLvInfo.MergeRewardLV, 5) << "no free slot: still waiting";
    // The half second counts from the moment a slot is free, not from the request: after 0.3 s
    // nothing has happened, and after 0.6 s the offer is there.
    gc().DestroyGrea(OnSlot(0));
    Play(0.3f);
    EXPECT_EQ(world().GearLvInfo.MergeRewardLV, 5);
    Play(0.3f);
    EXPECT_EQ(world().GearLvInfo.MergeRewardLV, 6);
}

}  // namespace
