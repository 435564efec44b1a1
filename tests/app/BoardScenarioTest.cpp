// The world board played through the scenario runner from a new save, the way a finger plays it:
// buy a gear, drag it onto the drive gear's chain, tap to speed up, merge on a slot.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameSupport.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

class BoardScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<Application>(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        Play("wait 1.5\n");  // boot, world scene, main panel
        ASSERT_TRUE(Floor().is_object()) << "no world board after the boot";
    }
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    eng::Json Floor() { return app->Dump()["floor"]; }
    static std::string Pt(const eng::Json& screen) {
        std::ostringstream s;
        s << screen[0].get<float>() << " " << screen[1].get<float>();
        return s.str();
    }
    float Money() { return DataContral::CurrentWorldInfo()->Money; }

    cog::test::TempDir dir{"boardplay"};
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(BoardScenario, FromANewSaveTapsAndDragsEarnAnItemUnlock) {
    const float unlock = DataContral::CurrentWorld()->NewItemData.at(1).unlockmoney();
    ASSERT_GT(unlock, Money()) << "a new save cannot afford the next item yet";
    eng::Json f = Floor();
    ASSERT_EQ(f["gears"].size(), 0u);
    EXPECT_EQ(f["basePower"], 0.0);

    // The gear purchase widget sits at the bottom centre of the screen.
    Play("tap 540 1862\nwait 0.4\n");
    f = Floor();
    ASSERT_EQ(f["gears"].size(), 1u) << "bought one gear";
    ASSERT_EQ(f["slots"][0]["gear"], f["gears"][0]["name"]);
    EXPECT_TRUE(f["gears"][0]["onSlot"].get<bool>());

    // Onto the board, just below and right of the drive gear: it meshes and the machine starts.
    eng::Json drive = f["driveGear"]["screen"];
    std::ostringstream target;
    target << drive[0].get<float>() + 53 << " " << drive[1].get<float>() + 71;
    Play("drag " + Pt(f["slots"][0]["screen"]) + " " + target.str() + " 0.4\nwait 0.3\n");
    f = Floor();
    ASSERT_FALSE(f["gears"][0]["onSlot"].get<bool>());
    ASSERT_TRUE(f["gears"][0]["active"].get<bool>());
    EXPECT_GT(f["basePower"].get<float>(), 0.f);
    EXPECT_GT(f["machine"]["speed"].get<float>(), 0.f);

    // Tapping an empty part of the board speeds the machine up for a moment.
    Play("tap 300 800\nframes 8\n");
    EXPECT_GT(Floor()["finalPower"].get<float>(), 0.3f);

    // Play on, tapping every so often, until the next item is affordable.
    std::string taps;
    for (int i = 0; i < 40; ++i) taps += "tap 300 800\nwait 0.5\n";
    for (int round = 0; round < 4 && Money() < unlock; ++round) Play(taps);
    EXPECT_GE(Money(), unlock);
    f = Floor();
    EXPECT_GT(f["machine"]["cuttingNum"].get<int>(), 5) << "the machine has been cutting";
    EXPECT_GT(f["moneyPiles"].get<int>(), 5) << "each cut dropped money on the pile";
    EXPECT_GT(f["earningSpeed"].get<float>(), 0.f);
}

TEST_F(BoardScenario, TwoGearsMergeOnTheirSlot) {
    Play("key 1\nwait 0.3\nkey 1\nwait 0.3\n");  // the debug keys add gears without paying
    eng::Json f = Floor();
    ASSERT_EQ(f["gears"].size(), 2u);
    ASSERT_FALSE(f["slots"][1]["gear"].is_null());
    Play("drag " + Pt(f["slots"][1]["screen"]) + " " + Pt(f["slots"][0]["screen"]) + " 0.4\nwait 0.4\n");
    f = Floor();
    ASSERT_EQ(f["gears"].size(), 1u);
    EXPECT_EQ(f["gears"][0]["lv"], 2);
    EXPECT_EQ(f["slots"][0]["gear"], f["gears"][0]["name"]);
    EXPECT_TRUE(f["slots"][1]["gear"].is_null());
    EXPECT_EQ(DataContral::CurrentWorldInfo()->GearLvInfo.MergeLV, 2);
}

// Every save holds the floor as it is at that moment: a merge or a gear added within the last
// second before quitting (or losing focus) used to be lost, as the gears reached the record only
// on the one-second tick.
TEST_F(BoardScenario, QuitAndFocusLossSaveTheFloorAsItIsThen) {
    auto stored = [&] {
        eng::Json p = *app->engine().Get<eng::KeyValueStore>()->Get("PlayerInfo");
        return p["WorldInfos"][0]["GearLvs"].get<std::vector<int>>();
    };
    Play("key 3\nwait 0.3\nkey 3\nwait 0.3\n");
    eng::Json f = Floor();
    ASSERT_EQ(f["gears"].size(), 2u);
    GameSupport::Inst->UpdateTimeValue = 0;  // no tick until the focus goes
    Play("drag " + Pt(f["slots"][1]["screen"]) + " " + Pt(f["slots"][0]["screen"]) + " 0.4\nfocus lost\n");
    ASSERT_EQ(Floor()["gears"].size(), 1u);
    EXPECT_EQ(stored(), std::vector<int>{4}) << "the merge, not the two gears before it";
    EXPECT_EQ(DataContral::CurrentWorldInfo()->GearLvInfo.MergeLV, 4);

    Play("focus gained\nwait 0.2\n");
    GameSupport::Inst->UpdateTimeValue = 0;
    Play("key 5\n");
    app->Quit();
    EXPECT_EQ(stored(), (std::vector<int>{4, 5})) << "the gear placed just before quitting";
}

// Leaving for a home holds the floor as it is then: the gear placed within the last second is
// in the world's record while the home is shown and on the board after "Back".
TEST_F(BoardScenario, TheHomeButtonTakesTheFloorAsItIsThen) {
    Play("key 3\nwait 0.3\nkey 3\nwait 0.3\n");
    ASSERT_EQ(Floor()["gears"].size(), 2u);
    GameSupport::Inst->UpdateTimeValue = 0;  // no tick before the press
    Play("key 5\npress MainPanel/Buttom/HomeBtn\nwait 1.5\n");
    ASSERT_EQ(app->Dump()["scene"], "Home");
    EXPECT_EQ(DataContral::CurrentWorldInfo()->GearLvs, (std::vector<int>{3, 3, 5}));
    Play("press Canvas/Back\nwait 2\n");
    ASSERT_EQ(app->Dump()["scene"], "S1");
    eng::Json f = Floor();
    ASSERT_EQ(f["gears"].size(), 3u);
    EXPECT_EQ(f["gears"][2]["lv"], 5);
}
