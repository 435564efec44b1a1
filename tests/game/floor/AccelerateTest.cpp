// Taps on the board: what one acceleration step adds, the limits it respects and how it decays.
#include "game/floor/Line.h"
#include "tests/game/floor/FloorFixture.h"

class Accelerate : public FloorWorld {
  protected:
    // Puts a level 1 gear against the drive gear: radii 0.8 and 0.42 less an overlap of 0.05 give
    // 1.17. Without that contact BasePower stays 0 and no tap has an effect.
    void Power() {
        eng::Vec3 d = gc().DefaultGear->transform()->position();
        Place(1, d.x + 1.17f, d.z);
        ASSERT_GT(gc().BasePower, 0.f);
    }
};

TEST_F(Accelerate, TapsShortenTheCycleDownToItsFloorAndDecay) {
    Boot();
    Power();
    // FinalPower is the time taken off the cycle, so the boosted cycle is BasePower - FinalPower
    // while BasePower itself stays put.
    const float base = gc().BasePower;
    ASSERT_GT(base, 1.5f) << "the first speed levels have cycles of several seconds";
    const float speed0 = gc().GearSpeed, creat0 = gc().CreatPowerTime;

    // One step: at most 0.5 s off the cycle, reached in 0.1 s.
    gc().StartAccelerate(false);
    EXPECT_TRUE(gc().HasAccelerateBuff);
    Play(0.05f);
    EXPECT_GT(gc().FinalPower(), 0.f);
    EXPECT_LT(gc().FinalPower(), 0.5f);
    // 0.11 s in all: the step is complete at 0.1 s and the rest decays by about 0.015, inside the
    // tolerance.
    Play(0.06f);
    EXPECT_NEAR(gc().FinalPower(), 0.5f, 0.03f) << "then decaying at 1.5 per second";
    EXPECT_FALSE(gc().HasAccelerateBuff);
    EXPECT_GT(gc().GearSpeed, speed0);
    EXPECT_LT(gc().GearSpeed, speed0 + 200) << "the gear-speed bonus decays from the next frame on";

    // Many quick steps: the boosted cycle never goes below 0.5 s, the gear speed never above 1000,
    // the payout interval never below 0.3 s.
    for (int i = 0; i < 40; ++i) {
        // Each step starts one frame after the last, long before its 0.1 s is over, so steps pile
        // up against the limits.
        gc().StartAccelerate(false);
        Play(kFrame);
        EXPECT_LE(gc().BasePower - gc().FinalPower(), base);
        EXPECT_GE(gc().BasePower - gc().FinalPower(), Const::MinCuttingValue - 1e-4f);
        EXPECT_LE(gc().GearSpeed, Const::MaxGearSpeed + 1e-3f);
        // The min covers a world whose interval already starts below the floor; it must not be
        // expected to rise to it.
        EXPECT_GE(gc().CreatPowerTime, std::min(creat0, Const::MinGearCreatMoneyValue) - 1e-4f);
    }
    Play(0.1f);
    // The tolerances allow for 0.1 s of decay: 0.15 s of cycle here, 40 of gear speed and 0.1 s of
    // interval below.
    EXPECT_NEAR(gc().FinalPower(), base - Const::MinCuttingValue, 0.16f);
    EXPECT_NEAR(gc().GearSpeed, Const::MaxGearSpeed, 50.f);
    EXPECT_NEAR(gc().CreatPowerTime, Const::MinGearCreatMoneyValue, 0.15f);
    EXPECT_FLOAT_EQ(gc().CreatElectricTime, 0.4f);

    // Left alone everything returns to its base: 1.5 s of cycle, 400 deg/s and 1 s of interval per second.
    Play(base / 1.5f + 0.2f);
    EXPECT_EQ(gc().FinalPower(), 0.f);
    EXPECT_FLOAT_EQ(gc().CreatElectricTime, 1.f);
    Play(3.f);
    EXPECT_FLOAT_EQ(gc().GearSpeed, speed0);
    EXPECT_FLOAT_EQ(gc().CreatPowerTime, creat0);
    EXPECT_EQ(gc().GearSpeedBuff, 0.f);
    EXPECT_EQ(gc().CreatPowerTimeBuff, 0.f);
}

TEST_F(Accelerate, OneStepAddsItsIncrements) {
    Boot();
    Power();
    const float speed0 = gc().GearSpeed, creat0 = gc().CreatPowerTime;
    gc().StartAccelerate(false);
    // Read before any frame is played, since these two bonuses apply at once while FinalPower
    // climbs. The step shrinks to the room left: a speed of 900 gains only 100, and an interval of
    // 0.6 loses 0.3.
    EXPECT_FLOAT_EQ(gc().GearSpeedBuff, std::min(200.f, Const::MaxGearSpeed - speed0));
    EXPECT_FLOAT_EQ(gc().GearSpeed, speed0 + gc().GearSpeedBuff);
    EXPECT_FLOAT_EQ(gc().CreatPowerTimeBuff, std::clamp(creat0 - Const::MinGearCreatMoneyValue, 0.f, 0.5f));
    EXPECT_FLOAT_EQ(gc().CreatPowerTime, creat0 - gc().CreatPowerTimeBuff);
}

TEST_F(Accelerate, WithoutPowerATapAcceleratesNothingButIsStillHeard) {
    Boot();
    int accelerate = 0, click = 0;
    EvtDispatcher::AddListener(Events::OnAccelerate, EvtHandler::Lambda(
                                                         this, [&](const EvtArgs&) { ++accelerate; }, 1));
    EvtDispatcher::AddListener(Events::OnClickAccelerate, EvtHandler::Lambda(
                                                              this, [&](const EvtArgs&) { ++click; }, 2));
    const float speed0 = gc().GearSpeed;
    Tap(Screen(eng::Vec3(-2.f, 0.f, 2.f)));
    Play(0.2f);
    EXPECT_EQ(accelerate, 1);
    EXPECT_EQ(click, 1);
    EXPECT_EQ(gc().FinalPower(), 0.f);
    EXPECT_EQ(gc().GearSpeed, speed0);
    EXPECT_FALSE(gc().HasAccelerateBuff);

    // With power, the same tap accelerates the machine.
    Power();
    Play(0.5f);  // past the double-tap window
    Tap(Screen(eng::Vec3(-2.f, 0.f, 2.f)));
    // Just past the 0.1 s climb, so little of the 0.5 has decayed yet.
    Play(0.12f);
    EXPECT_EQ(accelerate, 2);
    EXPECT_EQ(click, 2);
    EXPECT_GT(gc().FinalPower(), 0.3f);
    EXPECT_GT(gc().GearSpeed, speed0);
}

TEST_F(Accelerate, ElectricMarkersRunOnlyWithPowerAndFasterWhileAccelerating) {
    Boot();
    ASSERT_FALSE(gc().ElectricLines.empty());
    Line* line = gc().ElectricLines[0];
    Play(2.5f);
    EXPECT_TRUE(line->RuningElectrics.empty()) << "no gear power, no markers";
    Power();
    // Stops halfway between the second and third marker, so frame rounding cannot change the
    // count.
    Play(2.5f);
    EXPECT_EQ(line->RuningElectrics.size(), 2u) << "one a second";
    EXPECT_FLOAT_EQ(line->ElectricSpeed, Const::MinElectricSpeed);
    gc().StartAccelerate(false);
    EXPECT_FLOAT_EQ(line->ElectricSpeed, Const::MaxElectricSpeed);
    // Renewing every 0.2 s keeps the boost from decaying to 0 in between. 1.6 s at 0.4 s apiece
    // adds up to four markers to the two already there.
    for (int i = 0; i < 8; ++i) {  // keep accelerating for 1.6 s
        Play(0.2f);
        gc().StartAccelerate(false);
    }
    EXPECT_GE(line->RuningElectrics.size(), 5u) << "one every 0.4 s while accelerating";
}
