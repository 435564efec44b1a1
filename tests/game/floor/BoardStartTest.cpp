/*
 * Checks a booted floor at rest, then the drive gear and the camera companion on it. Each case
 * calls Boot first, because the controller, world and main camera are read straight after it.
 * World values that shape the scene, such as the speed rank, go in through Boot's callback; later
 * changes are driven by playing time or by calling the controller.
 */
#include "engine/anim/Animator.h"
#include "game/floor/CamEventPermeate.h"
#include "game/floor/DefaultGear.h"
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

TEST_F(FloorWorld, TheDriveGearShowsTheVariantOfTheSpeedRankAndSpinsWithTheGearSpeed) {
    Boot([](WorldInfo& w) { w.Speed.Rank = 1; });
    eng::Transform* drives = gc().transform()->Find("DefaultGears");
    ASSERT_NE(drives, nullptr);
    ASSERT_GE(drives->childCount(), 2);
    // Exactly one variant may be visible, the child whose index equals the rank.
    for (int i = 0; i < drives->childCount(); ++i)
        EXPECT_EQ(drives->GetChild(i)->gameObject()->activeSelf(), i == 1);
    auto* drive = dynamic_cast<DefaultGear*>(gc().DefaultGear);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->transform(), drives->GetChild(1));
    ASSERT_NE(drive->animator, nullptr);
    // The sign is reversed: 360 degrees per second gives -2. A faster gear therefore means a
    // smaller parameter, which is why the check after the tap uses LT.
    EXPECT_FLOAT_EQ(drive->animator->GetFloat("Speed"), gc().GearSpeed / -180.f);
    const float before = drive->animator->GetFloat("Speed");
    gc().CreatGrea(1, drive->transform()->position() + eng::Vec3(1.17f, 0, 0));
    gc().RefreshAllGearState(true);
    gc().StartAccelerate(false);  // a tap raises the gear speed: the rotor follows
    EXPECT_LT(drive->animator->GetFloat("Speed"), before);
    EXPECT_FLOAT_EQ(drive->animator->GetFloat("Speed"), gc().GearSpeed / -180.f);
}

TEST_F(FloorWorld, CameraCompanionMovesTheCameraInASecondThenCallsBack) {
    Boot();
    auto* cam = eng::Camera::main->gameObject()->GetComponent<CamEventPermeate>();
    ASSERT_NE(cam, nullptr);
    eng::Vec3 start = cam->transform()->position(), to = start + eng::Vec3(1, -2, 0.5f);
    int called = 0;
    cam->MoveTo(to, [&] { ++called; });
    Play(0.5f);
    EXPECT_EQ(called, 0);
    EXPECT_GT(glm::distance(cam->transform()->position(), start), 0.1f);
    // Brings the total to 1.05 s, just past the one-second move.
    Play(0.55f);
    EXPECT_EQ(called, 1);
    EXPECT_LT(glm::distance(cam->transform()->position(), to), 1e-4f);
    cam->MoveTo(start, nullptr);  // no action: nothing to call
    Play(1.1f);
    EXPECT_EQ(called, 1);
}
