// World 2 reached by presses only, with the map button of --world-map, on a save whose world 1 has
// unlocked its fourth item: unlock it, buy and link gears so the smashing machine pays, go back to
// world 1 and find it as it was left, come back to world 2 and find it as it was left. A boost
// running at a switch ends there; the next boot starts in the world last entered.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Const.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "tests/support/PreparedSave.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

class WorldMapScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        cog::test::WriteSave(dir.path(), [](PlayerInfo& p) {
            WorldInfo& one = p.WorldInfos[0];
            one.ItemIndex = 3;
            one.CurrentItemIndex = 2;
            one.Money = 777;
            // One gear on the drive gear's chain (it earns), one waiting on the first slot.
            const float below = 4.1f - (0.8f + 0.49f - 0.05f);
            one.GearPoss = {{0.f, Const::GearH, below}, {-3.45f, Const::GearH, -3.75f}};
            one.GearLvs = {3, 1};
            p.WorldInfos[1].Money = 300;  // enough for two gears once it opens
        });
        Boot();
    }
    void Boot() {
        auto opts = cog::test::HeadlessOptions(dir.path());
        opts.worldMap = true;
        app = std::make_unique<Application>(opts);
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
    }
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    eng::Json World(const eng::Json& d, int id) {
        return d["records"]["PlayerInfo"]["WorldInfos"][static_cast<size_t>(id - 1)];
    }
    static std::string Pt(float x, float y) {
        std::ostringstream s;
        s << x << " " << y;
        return s.str();
    }
    // The board of a world record as it must be found again: gears, money, item.
    static void ExpectAsLeft(const eng::Json& found, const eng::Json& left) {
        EXPECT_EQ(found["Money"], left["Money"]);
        EXPECT_EQ(found["GearLvs"], left["GearLvs"]);
        ASSERT_EQ(found["GearPoss"].size(), left["GearPoss"].size());
        for (size_t i = 0; i < left["GearPoss"].size(); ++i)
            for (size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(found["GearPoss"][i][k].get<float>(), left["GearPoss"][i][k].get<float>(), 1e-3f);
        EXPECT_EQ(found["CurrentItemIndex"], left["CurrentItemIndex"]);
        EXPECT_EQ(found["ItemIndex"], left["ItemIndex"]);
    }

    cog::test::TempDir dir{"worldmap"};
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(WorldMapScenario, ByPressesToWorldTwoAndBackEachWorldIsFoundAsItWasLeft) {
    Play("wait 2\n");
    eng::Json d = app->Dump();
    ASSERT_EQ(d["scene"], "S1");
    EXPECT_TRUE(d["ui"]["MainPanel"]["Buttom/MapBtn"]["active"].get<bool>());
    EXPECT_TRUE(d["ui"]["MainPanel"]["Buttom/MapBtn/RedPoint"]["active"].get<bool>());

    Play("press MainPanel/Buttom/MapBtn\nframes 2\n");
    d = app->Dump();
    ASSERT_TRUE(d["ui"].contains("MapPanel"));
    eng::Json map = d["ui"]["MapPanel"];
    EXPECT_TRUE(map["Root/Worlds/World1/Select"]["active"].get<bool>());
    EXPECT_EQ(map["Root/Worlds/World1/Name"]["text"], "CUTTING FACTORY");
    EXPECT_TRUE(map["Root/Worlds/World2/Icons/Lock"]["active"].get<bool>());
    EXPECT_TRUE(map["Root/Worlds/World2/UnLock"]["interactable"].get<bool>());
    const eng::Json worldOneLeft = World(d, 1);

    // Unlock: straight into world 2's smashing factory.
    Play("press MapPanel:Root/Worlds/World2/UnLock\nwait 2.5\n");
    d = app->Dump();
    ASSERT_EQ(d["scene"], "S2");
    EXPECT_EQ(d["records"]["PlayerInfo"]["CurrentWorldId"], 2);
    EXPECT_TRUE(World(d, 2)["IsUnlock"].get<bool>());
    EXPECT_EQ(d["floor"]["machine"]["kind"], "smashing");
    EXPECT_TRUE(d["floor"]["ready"].get<bool>());
    EXPECT_FALSE(d["ui"].contains("MapPanel"));
    ExpectAsLeft(World(d, 1), worldOneLeft);
    // What the switch wrote to the store: the new world, opened, and world 1 as left.
    eng::Json stored = *app->engine().Get<eng::KeyValueStore>()->Get("PlayerInfo");
    EXPECT_EQ(stored["CurrentWorldId"], 2);
    EXPECT_TRUE(stored["WorldInfos"][1]["IsUnlock"].get<bool>());
    ExpectAsLeft(stored["WorldInfos"][0], worldOneLeft);

    // Buy two gears and link both to the drive gear.
    Play("tap 540 1862\nwait 0.4\ntap 540 1862\nwait 0.4\n");
    d = app->Dump();
    ASSERT_EQ(d["floor"]["gears"].size(), 2u);
    eng::Json drive = d["floor"]["driveGear"]["screen"];
    const float dx = drive[0].get<float>(), dy = drive[1].get<float>();
    eng::Json slots = d["floor"]["slots"];
    auto slotPt = [&](size_t i) {
        return Pt(slots[i]["screen"][0].get<float>(), slots[i]["screen"][1].get<float>());
    };
    Play("drag " + slotPt(0) + " " + Pt(dx + 53, dy + 71) + " 0.4\nwait 0.3\n" + "drag " + slotPt(1) + " " +
         Pt(dx - 66, dy + 71) + " 0.4\nwait 0.3\n");
    d = app->Dump();
    for (const eng::Json& g : d["floor"]["gears"]) EXPECT_TRUE(g["active"].get<bool>()) << g.dump();
    ASSERT_GT(d["floor"]["machine"]["speed"].get<float>(), 0.f);

    // Items are smashed and each pays the processed-item income.
    const float each = GameContral::Inst->OnceCuttingProfit();
    const float money0 = World(d, 2)["Money"].get<float>();
    const int items0 = World(d, 2)["CuttingItemNum"][0].get<int>();
    Play("wait 12\n");
    d = app->Dump();
    const int smashed = World(d, 2)["CuttingItemNum"][0].get<int>() - items0;
    EXPECT_GE(smashed, 2);
    EXPECT_GE(World(d, 2)["Money"].get<float>() - money0, static_cast<float>(smashed) * each - 0.01f);

    // A boost bought in world 2 ends when the player leaves it.
    Play("wait 8\npress MainPanel/Buttom/Buffs/DoubleBuff\nwait 4\n");
    ASSERT_EQ(app->Dump()["boosts"].size(), 1u);
    Play("press MainPanel/Buttom/MapBtn\nframes 2\n");
    d = app->Dump();
    EXPECT_TRUE(d["ui"]["MapPanel"]["Root/Worlds/World2/Select"]["active"].get<bool>());
    EXPECT_FALSE(d["ui"]["MapPanel"]["Root/Worlds/World1/Icons/Lock"]["active"].get<bool>());
    const eng::Json worldTwoLeft = World(d, 2);

    Play("press MapPanel:Root/Worlds/World1\nwait 0.5\n");
    d = app->Dump();
    ASSERT_EQ(d["scene"], "S1");
    EXPECT_EQ(d["boosts"], eng::Json::array());
    ExpectAsLeft(World(d, 1), worldOneLeft);
    ExpectAsLeft(World(d, 2), worldTwoLeft);
    Play("wait 1.5\n");
    d = app->Dump();
    EXPECT_EQ(d["floor"]["machine"]["kind"], "cutting");
    EXPECT_EQ(d["floor"]["gears"].size(), 2u);
    EXPECT_GT(d["floor"]["machine"]["speed"].get<float>(), 0.f);
    EXPECT_EQ(d["boosts"], eng::Json::array()) << "the boost does not carry over";

    Play("press MainPanel/Buttom/MapBtn\nframes 2\n");
    const eng::Json worldOneLeftAgain = World(app->Dump(), 1);
    Play("press MapPanel:Root/Worlds/World2\nwait 0.5\n");
    d = app->Dump();
    ASSERT_EQ(d["scene"], "S2");
    ExpectAsLeft(World(d, 2), worldTwoLeft);
    ExpectAsLeft(World(d, 1), worldOneLeftAgain);
    Play("wait 1.5\n");
    d = app->Dump();
    EXPECT_EQ(d["floor"]["gears"].size(), 2u);
    EXPECT_GT(d["floor"]["machine"]["speed"].get<float>(), 0.f);

    // The switch saved: the next start is in world 2.
    app.reset();
    Boot();
    Play("wait 2\n");
    d = app->Dump();
    EXPECT_EQ(d["scene"], "S2");
    EXPECT_EQ(d["records"]["PlayerInfo"]["CurrentWorldId"], 2);
}
