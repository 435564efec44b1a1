// The board in the world record: the once-a-second copy, the rebuild at start, the money piles.
#include "tests/game/floor/FloorFixture.h"

// The copy runs only when OnTimeChange fires, so the test moves the board first and triggers the
// event itself. Positions and levels are parallel lists: the same index means the same gear.
TEST_F(FloorWorld, EverySecondTheBoardIsCopiedIntoTheRecord) {
    Boot();
    gc().AddGear(2);
    Play(0.3f);
    BaseGear* moved = OnSlot(0);
    DragGear(moved, -2.0f, 2.0f);
    // The drag emptied slot 0, so this gear lands there again, and its recorded position is
    // compared with that slot below.
    gc().AddGear(4);
    Play(0.3f);
    EvtDispatcher::Trigger(Events::OnTimeChange);
    ASSERT_EQ(world().GearPoss.size(), 2u);
    ASSERT_EQ(world().GearLvs, (std::vector<int>{2, 4}));
    EXPECT_NEAR(world().GearPoss[0].x, -2.0f, 1e-2);
    EXPECT_NEAR(world().GearPoss[0].z, 2.0f, 1e-2);
    eng::Vec3 slot0 = gc().birthPlaces[0]->transform()->position();
    EXPECT_NEAR(world().GearPoss[1].x, slot0.x, 1e-4);
    EXPECT_FLOAT_EQ(world().GearPoss[1].y, Const::GearH);

    // The record must shrink with the board. A leftover second entry would bring the destroyed
    // gear back at the next start.
    gc().DestroyGrea(OnSlot(0));
    Play(kFrame);
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(world().GearLvs, std::vector<int>{2});
}

TEST_F(FloorWorld, RestoreRebuildsTheBoardAndSlotsAdoptTheirGears) {
    eng::Vec3 slot3{3.45f, Const::GearH, -3.75f};  // the fourth slot of S1
    std::vector<eng::Vec3> poss = {{-2.0f, Const::GearH, 2.0f}, slot3, {0.f, Const::GearH, 2.9f}};
    Boot(
        [&](WorldInfo& w) {
            w.GearPoss = poss;
            w.GearLvs = {3, 6, 12};
        },
        /*untilReady=*/false);
    // Boot returns early here, so the gears already stand while the slots have not yet claimed
    // theirs.
    ASSERT_EQ(gc().Gears.size(), 3u);
    EXPECT_FALSE(gc().IsRestoreOver);
    // Before the slots have adopted their gears nothing is written back.
    gc().Gears[0]->transform()->SetPosition({-1.f, Const::GearH, 1.f});
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(world().GearLvs, (std::vector<int>{3, 6, 12}));
    EXPECT_EQ(world().GearPoss[0], poss[0]);
    // Put back where it was, so that the remaining checks see the board exactly as recorded.
    gc().Gears[0]->transform()->SetPosition(poss[0]);

    Play(1.2f);
    EXPECT_TRUE(gc().IsRestoreOver);
    EXPECT_EQ(gc().Gears[0]->LV, 3);
    EXPECT_EQ(gc().Gears[1]->LV, 6);
    EXPECT_EQ(gc().Gears[2]->LV, 10) << "capped at the world's maximum level";
    EXPECT_EQ(OnSlot(3), gc().Gears[1]);
    EXPECT_TRUE(gc().Gears[1]->IsConnect);
    EXPECT_FALSE(gc().Gears[0]->IsConnect);
    // Names count the gears made in this scene.
    EXPECT_EQ(gc().Gears[2]->gameObject()->name, "3");
    // The gear touching the drive gear was walked at the one-second start.
    EXPECT_TRUE(gc().Gears[2]->IsActive());
    EXPECT_FALSE(gc().Gears[0]->IsActive());

    EvtDispatcher::Trigger(Events::OnTimeChange);
    // The cap reaches the record with the next copy: the stored 12 becomes 10.
    EXPECT_EQ(world().GearLvs, (std::vector<int>{3, 6, 10}));
}

TEST_F(FloorWorld, MoneyPilesComeBackAndStayCappedAt150) {
    Boot([](WorldInfo& w) { w.MoneyPileNum = 12; });
    Play(0.5f);
    EXPECT_EQ(gc().MoneyPiles.size(), 12u);
    EXPECT_EQ(world().MoneyPileNum, 12) << "restored piles are not counted again";
    // 12 restored piles plus 138 new ones make exactly 150, so the next call is the first that has
    // to recycle.
    for (int i = 0; i < 138; ++i) gc().CreatMoneyPile(false);
    EXPECT_EQ(gc().MoneyPiles.size(), 150u);
    EXPECT_EQ(world().MoneyPileNum, 150);
    eng::Transform* oldest = gc().MoneyPiles.front();
    eng::Transform* second = gc().MoneyPiles[1];
    gc().CreatMoneyPile(false);
    EXPECT_EQ(gc().MoneyPiles.size(), 150u) << "the 151st recycles the oldest";
    EXPECT_EQ(gc().MoneyPiles.front(), second);
    // The recycled pile may stand in the list once or not at all, but a second entry would mean
    // its old place was not removed.
    EXPECT_NE(std::count(gc().MoneyPiles.begin(), gc().MoneyPiles.end(), oldest), 2);
    EXPECT_EQ(world().MoneyPileNum, 150);
    // The list empties but the recorded count stays, because the next start rebuilds the piles
    // from that count.
    gc().ReleaseAllMoneyPiles();
    EXPECT_TRUE(gc().MoneyPiles.empty());
    EXPECT_EQ(world().MoneyPileNum, 150) << "releasing before leaving keeps the count";
}

TEST_F(FloorWorld, LeavingTheWorldLeavesItsLastEarningSpeedInTheRecord) {
    Boot();
    eng::Vec3 d = gc().DefaultGear->transform()->position();
    Place(2, d.x - 1.205f, d.z);
    float expected = gc().EarningSpeed();
    ASSERT_GT(expected, 0.f);
    // Zeroed so that the following check can pass only if the event wrote the figure anew.
    world().EarningSpeed = 0;
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_FLOAT_EQ(world().EarningSpeed, expected) << "refreshed every second";
    engine->Destroy(gc().gameObject());  // the gears, its children, go first
    Play(kFrame);
    EXPECT_EQ(GameContral::Inst, nullptr);
    EXPECT_FLOAT_EQ(DataContral::CurrentWorldInfo()->EarningSpeed, expected)
        << "not replaced by a figure without the gears";

    // A controller whose gears still stand when it goes writes its figure then.
    Boot();
    Place(2, d.x - 1.205f, d.z);
    expected = gc().EarningSpeed();
    world().EarningSpeed = 0;
    // Only the component is destroyed, not its object, so the gears are still there to be counted.
    // No OnTimeChange is triggered in between, so the figure has to come from the controller's own
    // teardown.
    engine->Destroy(static_cast<eng::Component*>(&gc()));
    Play(kFrame);
    EXPECT_FLOAT_EQ(DataContral::CurrentWorldInfo()->EarningSpeed, expected);
}
