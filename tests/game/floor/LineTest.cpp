/*
 * Exercises the pool of markers that a Line sends along its ElectricSpline. The fixture
 * instantiates "Line", calls Init and then steps the engine by hand, so time passes only through
 * Run and Tick. CreatElectric takes a marker from the idle list Electrics into RuningElectrics;
 * once its three seconds are over it is hidden and goes back to the end of the idle list. The
 * tests follow markers through that cycle, through speed changes, and past the destruction of the
 * line itself.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Spline.h"
#include "engine/anim/SplineFollower.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Const.h"
#include "game/floor/Line.h"

namespace {

constexpr float kFrame = 1.f / 60;

class LineTest : public ::testing::Test {
  protected:
    eng::Engine e{COGMILL_BUILD_ASSETS};
    Line* line = nullptr;

    void SetUp() override {
        eng::GameObject* go = e.Instantiate("Line");
        ASSERT_NE(go, nullptr);
        go->transform()->SetLocalPosition({0, -0.26f, 0});
        line = go->GetComponent<Line>();
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->ElectricSpline, nullptr);
        line->Init();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number loses
        // no frame: 2.6 s gives 156 ticks.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) e.Tick(kFrame);
    }
    int Visible() const {
        int n = 0;
        // The line may have other children, so a SplineFollower marks out the markers.
        for (eng::Transform* c : line->transform()->children())
            if (c->gameObject()->GetComponent<eng::SplineFollower>() && c->gameObject()->activeSelf()) ++n;
        return n;
    }
};

TEST_F(LineTest, InitMakesTenHiddenIdleMarkers) {
    EXPECT_EQ(line->Electrics.size(), 10u);
    EXPECT_TRUE(line->RuningElectrics.empty());
    EXPECT_FLOAT_EQ(line->ElectricSpeed, Const::MinElectricSpeed);
    EXPECT_EQ(Visible(), 0);
    line->Init();  // a second Init does not pile up markers
    EXPECT_EQ(line->Electrics.size(), 10u);
    e.Tick(kFrame);
    int markers = 0;
    for (eng::Transform* c : line->transform()->children()) markers += c->gameObject()->name == "Electric";
    EXPECT_EQ(markers, 11) << "the authored marker and ten clones";
}

TEST_F(LineTest, MarkerRunsFromTheSplineStartForThreeSecondsThenReturns) {
    line->CreatElectric();
    ASSERT_EQ(line->RuningElectrics.size(), 1u);
    eng::SplineFollower* m = line->RuningElectrics[0].Get();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(m->speed, 2.f);
    EXPECT_LT(glm::distance(m->transform()->position(), line->ElectricSpline->WorldPoint(0)), 1e-4f);
    Run(0.5f);
    EXPECT_GT(glm::distance(m->transform()->position(), line->ElectricSpline->WorldPoint(0)), 0.5f)
        << "it moves";
    // 30 frames before and 156 here make 186, or 3.1 s, just past the three-second run.
    Run(2.6f);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_TRUE(line->RuningElectrics.empty());
    EXPECT_EQ(line->Electrics.size(), 10u);
    EXPECT_EQ(line->Electrics.back().Get(), m) << "appended at the end of the idle list";
}

TEST_F(LineTest, LaunchWithAllTenRunningIsSkipped) {
    // Two launches more than the pool holds: they find the idle list empty and must add no marker.
    for (int i = 0; i < 12; ++i) line->CreatElectric();
    EXPECT_EQ(line->RuningElectrics.size(), 10u);
    EXPECT_TRUE(line->Electrics.empty());
    EXPECT_EQ(Visible(), 10);
}

TEST_F(LineTest, SpeedChangeReachesRunningMarkersAndLaterLaunches) {
    line->CreatElectric();
    line->CreatElectric();
    line->ChangeSpeed(Const::MaxElectricSpeed);
    for (auto& w : line->RuningElectrics) EXPECT_FLOAT_EQ(w.Get()->speed, 4.f);
    line->CreatElectric();
    EXPECT_FLOAT_EQ(line->RuningElectrics.back().Get()->speed, 4.f);
    for (auto& w : line->Electrics) EXPECT_NE(w.Get()->speed, 4.f) << "idle markers get the speed at launch";
}

TEST_F(LineTest, MarkerRecycledAfterTheLineIsGoneIsSkipped) {
    line->CreatElectric();
    // Held weakly because the marker goes with its line; a raw pointer could not tell that it is
    // gone.
    eng::WeakRef<eng::SplineFollower> m = line->RuningElectrics[0];
    e.Destroy(line->gameObject());
    Run(3.5f);  // the delayed return finds neither the line nor the marker
    EXPECT_FALSE(m);
    EXPECT_EQ(e.Find("Line"), nullptr);
}

}  // namespace
