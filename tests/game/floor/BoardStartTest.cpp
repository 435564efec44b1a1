#include "tests/game/floor/FloorFixture.h"

TEST_F(FloorWorld, FreshWorldStartsWithAnEmptyBoardAndAStillMachine) {
    Boot();
    EXPECT_GE(gc().birthPlaces.size(), 8u);
    ASSERT_NE(gc().DefaultGear, nullptr);
    EXPECT_TRUE(gc().DefaultGear->IsActive());
    EXPECT_EQ(gc().MultipleGears.size(), 5u);
    EXPECT_TRUE(gc().Gears.empty());
    EXPECT_EQ(gc().GearPower, 0.f);
    EXPECT_EQ(gc().BasePower, 0.f);
    EXPECT_EQ(gc().EarningSpeed(), 0.f);
    EXPECT_TRUE(gc().HasEmptyPlace());
}
