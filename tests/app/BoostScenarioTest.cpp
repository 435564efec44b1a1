// The three boosts played through the scenario runner from a new save: the buttons come out, each
// advertisement is watched, the "boosts" section lists them with their seconds left, the cash pays
// its 500 once, and a closed video grants nothing.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

class BoostScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<Application>(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
    }
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    eng::Json Boosts() { return app->Dump()["boosts"]; }
    double Left(const char* name) {
        for (const eng::Json& b : Boosts())
            if (b["name"] == name) return b["left"].get<double>();
        return -100;
    }

    cog::test::TempDir dir{"boostplay"};
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(BoostScenario, FromANewSaveEachBoostIsBoughtAndRuns) {
    Play("wait 22\n");  // world scene, main panel, the 20 s release
    EXPECT_EQ(Boosts(), eng::Json::array());

    Play("ad close\npress MainPanel/Buttom/Buffs/ClickBuff\nwait 5\n");
    EXPECT_EQ(Boosts(), eng::Json::array()) << "a closed video grants nothing";

    Play("ad watch\npress MainPanel/Buttom/Buffs/ClickBuff\nwait 5\n");
    EXPECT_NEAR(Left("ClickBuff"), 90 - 1.5, 1.5);
    Play("press MainPanel/Buttom/Buffs/DoubleBuff\nwait 5\n");
    EXPECT_NEAR(Left("DoubleBuff"), 45 - 1.5, 1.5);
    const float money = DataContral::CurrentWorldInfo()->Money;
    Play("press MainPanel/Buttom/Buffs/CashBuff\nwait 5\n");
    EXPECT_NEAR(Left("CashBuff"), 20 - 1.5, 1.5);
    EXPECT_EQ(Boosts().size(), 3u);
    // No gears yet: nothing else earns, the cash boost's 500 is the whole gain.
    EXPECT_FLOAT_EQ(DataContral::CurrentWorldInfo()->Money, money + 500);

    Play("wait 20\n");
    EXPECT_EQ(Boosts().size(), 2u);
    Play("wait 30\n");
    ASSERT_EQ(Boosts().size(), 1u);
    EXPECT_EQ(Boosts()[0]["name"], "ClickBuff");
    Play("wait 40\n");
    EXPECT_EQ(Boosts(), eng::Json::array());
    // Every button is back.
    Play("press MainPanel/Buttom/Buffs/ClickBuff\nwait 5\n");
    EXPECT_EQ(Boosts().size(), 1u);
}
