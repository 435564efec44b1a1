// The two homes played through the scenario runner from a new save, the way a finger plays them:
// the HOME button, the part widgets, the new home's reward, the "Back" button; and what the clock
// does to the world while a home is shown.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/DataContral.h"
#include "game/floor/GameContral.h"
#include "game/progression/NewHomeControl.h"
#include "game/progression/TaskItemModel.h"
#include "game/progression/TaskModel.h"
#include "engine/ui/Text.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

class HomeScenario : public ::testing::Test {
  protected:
    void Boot(int ab) {
        cog::app::Options o = cog::test::HeadlessOptions(dir.path());
        o.ab = ab;
        app = std::make_unique<Application>(o);
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        for (int i = 0; i < 120 && !DataContral::playerData; ++i) app->Frame();
        ASSERT_TRUE(DataContral::playerData);
        // The first order is the order tutorial's business; here the offers are drawn at once.
        DataContral::playerData->ShowOrderTutorial = false;
        DataContral::playerData->IsFristOrder = false;
        Play("wait 1.5\n");  // world scene, main panel
        ASSERT_EQ(app->Dump()["scene"], "S1");
    }
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    eng::Json Dump(const char* section) { return app->Dump()[section]; }
    static std::string Pt(const eng::Json& screen, float dx = 0, float dy = 0) {
        std::ostringstream s;
        s << screen[0].get<float>() + dx << " " << screen[1].get<float>() + dy;
        return s.str();
    }
    // A bought gear dragged onto the drive gear's chain: the machine runs.
    void PowerTheMachine() {
        Play("tap 540 1862\nwait 0.4\n");
        eng::Json f = Dump("floor");
        ASSERT_EQ(f["gears"].size(), 1u);
        Play("drag " + Pt(f["slots"][0]["screen"]) + " " + Pt(f["driveGear"]["screen"], 60, 80) +
             " 0.4\nwait 0.3\n");
        ASSERT_GT(Dump("floor")["machine"]["speed"].get<float>(), 0.f);
    }
    // What each processed item paid during `seconds` of play (the money change right before it).
    std::vector<float> ItemPays(double seconds) {
        std::vector<float> pays;
        float last = 0;
        auto onMoney = EvtHandler::Lambda(
            this, [&last](const EvtArgs& a) { const float* v = a.empty() ? nullptr : std::get_if<float>(&a[0]);
                last = v ? *v : 0.f; }, 1);
        auto onItem = EvtHandler::Lambda(this, [&](const EvtArgs&) { pays.push_back(last); }, 2);
        EvtDispatcher::AddListener(Events::OnMoneyChange, onMoney);
        EvtDispatcher::AddListener(Events::OnItemCreat, onItem);
        Play("wait " + std::to_string(seconds) + "\n");
        EvtDispatcher::RemoveListener(Events::OnMoneyChange, onMoney);
        EvtDispatcher::RemoveListener(Events::OnItemCreat, onItem);
        return pays;
    }
    bool Shown(const char* canvasPath) {
        eng::GameObject* go = app->engine().Find(std::string("Canvas/") + canvasPath);
        return go && go->activeInHierarchy();
    }
    WorldInfo& world() { return *DataContral::CurrentWorldInfo(); }
    PlayerInfo& player() { return *DataContral::playerData; }

    cog::test::TempDir dir{"homeplay"};
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(HomeScenario, OldHomeWallsLevelTwoShowsItsVariantAndRaisesTheIncomePerItem) {
    Boot(0);
    PowerTheMachine();
    std::vector<float> before = ItemPays(8);
    ASSERT_FALSE(before.empty()) << "the machine processes items";
    const float pay = before.back();
    ASSERT_GT(pay, 0.f);
    EXPECT_TRUE(Dump("home").is_null()) << "no home section in a world scene";

    world().Money = 1000;  // enough for the walls' first price
    Play("press MainPanel/Buttom/HomeBtn\nwait 1.5\n");
    eng::Json home = app->Dump();
    ASSERT_EQ(home["scene"], "Home");
    ASSERT_EQ(home["home"]["kind"], "old");
    ASSERT_EQ(home["home"]["parts"].size(), 3u);
    eng::Json walls = home["home"]["parts"][0];
    EXPECT_EQ(walls["id"], 1);
    EXPECT_EQ(walls["lv"], 1);
    EXPECT_EQ(walls["variant"], 0);
    EXPECT_TRUE(walls["canUp"].get<bool>());
    const float price = walls["consume"].get<float>();
    EXPECT_FLOAT_EQ(price, DataContral::ExcleData->m_homeincomedata(0).consume());
    const float money = world().Money;

    Play("press Canvas/Items/Walls\nwait 0.3\n");
    walls = Dump("home")["parts"][0];
    EXPECT_EQ(walls["lv"], 2);
    EXPECT_EQ(walls["variant"], 1);
    EXPECT_EQ(player().WallsLV, 2);
    EXPECT_FLOAT_EQ(world().Money, money - price);
    eng::Json events = Dump("ads")["analytics"]["recent"];
    EXPECT_NE(std::find(events.begin(), events.end(), "upgrade:wall:2"), events.end()) << events.dump();
    // The other parts did not move.
    EXPECT_EQ(Dump("home")["parts"][1]["variant"], 0);
    EXPECT_EQ(Dump("home")["parts"][2]["variant"], 0);

    Play("press Canvas/Back\nwait 2\n");
    ASSERT_EQ(app->Dump()["scene"], "S1");
    EXPECT_TRUE(Dump("home").is_null());
    std::vector<float> after = ItemPays(8);
    ASSERT_FALSE(after.empty());
    const float bonus = DataContral::ExcleData->m_homeincomedata(1).value();
    ASSERT_GT(bonus, DataContral::ExcleData->m_homeincomedata(0).value());
    EXPECT_FLOAT_EQ(after.back(), pay * (1 + bonus) / (1 + DataContral::ExcleData->m_homeincomedata(0).value()));
    EXPECT_FLOAT_EQ(after.back(), GameContral::Inst->OnceCuttingProfit());
}

TEST_F(HomeScenario, OldHomeWidgetOffersOnlyWhatCanBeBoughtAndShowsMaxAtTheTop) {
    Boot(0);
    world().Money = 10;  // below every first price
    Play("press MainPanel/Buttom/HomeBtn\nwait 1.5\n");
    ASSERT_EQ(app->Dump()["scene"], "Home");
    auto* btn = app->engine().Find("Canvas/Items/Floors")->GetComponent<eng::Button>();
    EXPECT_FALSE(btn->interactable);
    Play("press Canvas/Items/Floors\n");
    EXPECT_EQ(player().FloorsLV, 1) << "a greyed widget buys nothing";
    EXPECT_FLOAT_EQ(world().Money, 10.f);

    // Rich enough for every level: the floors climb to the top and the widget says MAX.
    const int max = Dump("home")["parts"][2]["max"].get<int>();
    world().Money = 1e9f;  // given, not earned (a leaderboard climb would open its panel)
    EvtDispatcher::Trigger(Events::OnMoneyChange, {EvtArg(0.f)});  // the widgets hear it
    EXPECT_TRUE(btn->interactable);
    for (int lv = 1; lv < max; ++lv) Play("press Canvas/Items/Floors\n");
    eng::Json floors = Dump("home")["parts"][2];
    EXPECT_EQ(floors["lv"], max);
    EXPECT_EQ(floors["variant"], max - 1);
    EXPECT_FALSE(floors["canUp"].get<bool>());
    EXPECT_FALSE(btn->interactable);
    eng::GameObject* consume = app->engine().Find("Canvas/Items/Floors/Consume");
    EXPECT_EQ(consume->GetComponent<eng::Text>()->text, "MAX");
}
