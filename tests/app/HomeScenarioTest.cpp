// The two homes played through the scenario runner from a new save, the way a finger plays them:
// the HOME button, the part widgets, the new home's reward, the "Back" button; and what the clock
// does to the world while a home is shown.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/floor/GameContral.h"
#include "game/progression/NewHomeControl.h"
#include "game/progression/TaskItemModel.h"
#include "game/progression/TaskModel.h"
#include "game/ui/UIRoot.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

// Plays the game headless and checks the homes by comparing dumps taken before and after scripted
// presses. A test calls Boot first, since the other helpers dereference app and the loaded save;
// Play then feeds script text to the running application, and Dump reads the outcome back as JSON.
// world() and player() reach into the live save, both to check it and to plant money, diamonds or
// an earning speed that would take long to earn by play. PowerTheMachine and ItemPays measure the
// machine's income, PlayUntilHomeTimer steps frames up to an exact home second, and Shown asks
// whether a canvas object is visible.
class HomeScenario : public ::testing::Test {
  protected:
    // Starts the application with the given ab value and leaves it in the world scene. With 0 the
    // HOME button leads to the scene "Home", with 1 to "NewHome". The ASSERT macros need a
    // function returning void, which is why this helper and Play hand nothing back.
    void Boot(int ab) {
        cog::app::Options o = cog::test::HeadlessOptions(dir.path());
        o.ab = ab;
        app = std::make_unique<Application>(o);
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        // The save appears some frames after Boot returns, and the flags set below live in it. The
        // cap of 120 frames turns a save that never loads into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 120 && !DataContral::playerData; ++i) app->Frame();
        ASSERT_TRUE(DataContral::playerData);
        // The first order is the order tutorial's business; here the offers are drawn at once.
        DataContral::playerData->ShowOrderTutorial = false;
        DataContral::playerData->IsFristOrder = false;
        Play("wait 1.5\n");  // world scene, main panel
        ASSERT_EQ(app->Dump()["scene"], "S1");
    }
    // A new runner takes each script, so what carries over from one call to the next is the state
    // of the application. A script that does not parse and a step that fails both fail the test
    // with the runner's message.
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    // Takes a fresh dump on each call and returns the section by value: a Json kept from earlier
    // does not follow the game and has to be read again after a Play. The "home" section is null
    // while a world scene is shown.
    eng::Json Dump(const char* section) { return app->Dump()[section]; }
    // Turns a dumped [x, y] pair into the "x y" text a script expects, moved by dx and dy: [500,
    // 900] with 53 and 71 gives "553 971".
    static std::string Pt(const eng::Json& screen, float dx = 0, float dy = 0) {
        std::ostringstream s;
        s << screen[0].get<float>() + dx << " " << screen[1].get<float>() + dy;
        return s.str();
    }
    // A bought gear dragged onto the drive gear's chain: the machine runs.
    void PowerTheMachine() {
        // The tap has to leave exactly one gear in the slots, or the drag below has nothing to
        // pick up.
        Play("tap 540 1862\nwait 0.4\n");
        eng::Json f = Dump("floor");
        ASSERT_EQ(f["gears"].size(), 1u);
        // The gear is dropped beside the drive gear's centre, not on it. A machine speed above
        // zero afterwards is the proof that it joined the chain.
        Play("drag " + Pt(f["slots"][0]["screen"]) + " " + Pt(f["driveGear"]["screen"], 53, 71) +
             " 0.4\nwait 0.3\n");
        ASSERT_GT(Dump("floor")["machine"]["speed"].get<float>(), 0.f);
    }
    // What each processed item paid during `seconds` of play (the money change right before it).
    std::vector<float> ItemPays(double seconds) {
        std::vector<float> pays;
        float last = 0;
        // Remembers the latest money change; an event without a float as its first argument counts
        // as 0.
        auto onMoney = EvtHandler::Lambda(
            this,
            [&last](const EvtArgs& a) {
                const float* v = a.empty() ? nullptr : std::get_if<float>(&a[0]);
                last = v ? *v : 0.f;
            },
            1);
        // Pairs an item with the money change remembered just before it, so it relies on the pay
        // being announced ahead of the item event.
        auto onItem = EvtHandler::Lambda(
            this, [&](const EvtArgs&) { pays.push_back(last); }, 2);
        EvtDispatcher::AddListener(Events::OnMoneyChange, onMoney);
        EvtDispatcher::AddListener(Events::OnItemCreat, onItem);
        Play("wait " + std::to_string(seconds) + "\n");
        // Both handlers hold references to the local pays and last, so they must be gone before
        // the function returns, or a later event would write to dead variables.
        EvtDispatcher::RemoveListener(Events::OnMoneyChange, onMoney);
        EvtDispatcher::RemoveListener(Events::OnItemCreat, onItem);
        return pays;
    }
    // Plays until the home timer shows `t` (the one-second tick drops each second's remainder, so
    // ticks come a little slower than seconds).
    void PlayUntilHomeTimer(int t) {
        // Stops on the very frame the timer reaches t, and runs no frame if it is there already. A
        // timer that stands still or is past t uses up the 36000 frames and then fails the
        // assertion.
        for (int i = 0; i < 60 * 600 && player().NewHomeTime != t; ++i) app->Frame();
        ASSERT_EQ(player().NewHomeTime, t);
    }
    // The path is taken below Canvas. An object under an inactive parent counts as hidden, and so
    // does a path that is not found.
    bool Shown(const char* canvasPath) {
        eng::GameObject* go = app->engine().Find(std::string("Canvas/") + canvasPath);
        return go && go->activeInHierarchy();
    }
    WorldInfo& world() { return *DataContral::CurrentWorldInfo(); }
    PlayerInfo& player() { return *DataContral::playerData; }

    // Declared before app so that it is destroyed after it: the application is gone before its
    // directory is.
    cog::test::TempDir dir{"homeplay"};
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(HomeScenario, OldHomeWallsLevelTwoShowsItsVariantAndRaisesTheIncomePerItem) {
    Boot(0);
    PowerTheMachine();
    // Measured before the walls are bought, to have a pay per item to compare with after the
    // return to the world.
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
    // Levels count from 1 and variants from 0, so level 1 shows variant 0 and level 2 shows
    // variant 1. Config rows also count from 0: row 0 holds the price for leaving level 1.
    EXPECT_EQ(walls["lv"], 1);
    EXPECT_EQ(walls["variant"], 0);
    EXPECT_TRUE(walls["canUp"].get<bool>());
    const float price = walls["consume"].get<float>();
    EXPECT_FLOAT_EQ(price, DataContral::ExcleData->m_homeincomedata(0).consume());
    // Read just before the purchase and not taken as 1000, since the machine may have earned
    // something on the way here.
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
    // Without a real rise between the two rows, the comparison below would also hold for a
    // purchase that changed nothing.
    ASSERT_GT(bonus, DataContral::ExcleData->m_homeincomedata(0).value());
    // The pay carries a factor of 1 + value, so the old factor is divided out and the new one put
    // in. With values of 0.1 and 0.2, a pay of 11 would become 11 * 1.2 / 1.1 = 12.
    EXPECT_FLOAT_EQ(after.back(),
                    pay * (1 + bonus) / (1 + DataContral::ExcleData->m_homeincomedata(0).value()));
    EXPECT_FLOAT_EQ(after.back(), GameContral::Inst->OnceCuttingProfit());
}

TEST_F(HomeScenario, OldHomeWidgetOffersOnlyWhatCanBeBoughtAndShowsMaxAtTheTop) {
    Boot(0);
    // Set before the home opens, so the widgets first appear with too little money.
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
    // Writing Money directly raises no event, and the button would keep its grey state from
    // before.
    EvtDispatcher::Trigger(Events::OnMoneyChange, {EvtArg(0.f)});  // the widgets hear it
    EXPECT_TRUE(btn->interactable);
    // Starting at level 1, max - 1 presses reach the top: with a max of 5, four presses give level
    // 5 and variant 4.
    for (int lv = 1; lv < max; ++lv) Play("press Canvas/Items/Floors\n");
    eng::Json floors = Dump("home")["parts"][2];
    EXPECT_EQ(floors["lv"], max);
    EXPECT_EQ(floors["variant"], max - 1);
    EXPECT_FALSE(floors["canUp"].get<bool>());
    EXPECT_FALSE(btn->interactable);
    eng::GameObject* consume = app->engine().Find("Canvas/Items/Floors/Consume");
    EXPECT_EQ(consume->GetComponent<eng::Text>()->text, "MAX");
}

namespace {
// One way of answering the reward panel and what must come of it. A credited of 3 adds 300 to the
// world's money; 0 goes with stillOpen, where the panel stays and the hundred remains stored.
struct RewardCase {
    const char* name;
    const char* press;  // the answer to the video, then the button
    float credited;     // x the stored 100
    bool stillOpen;
};
// Joins the scenario helpers with GetParam. Being a class of its own, it leaves the plain TEST_F
// cases of HomeScenario without a parameter.
class NewHomeReward : public HomeScenario, public ::testing::WithParamInterface<RewardCase> {};
}  // namespace

TEST_P(NewHomeReward, FreshSaveFindsOneStackAndTheStoredHundred) {
    const RewardCase& c = GetParam();
    Boot(1);
    Play("press MainPanel/Buttom/HomeBtn\nwait 1.5\n");
    ASSERT_EQ(app->Dump()["scene"], "NewHome");
    eng::Json home = Dump("home");
    EXPECT_EQ(home["kind"], "new");
    EXPECT_EQ(home["stacks"], 1);
    EXPECT_FLOAT_EQ(home["stored"].get<float>(), 100.f);
    EXPECT_TRUE(Shown("Reward"));
    EXPECT_TRUE(Shown("Progress"));
    EXPECT_TRUE(app->engine().Find("NewHomeControl/Moneys/Stack1")->activeInHierarchy());
    EXPECT_FALSE(app->engine().Find("NewHomeControl/Moneys/Stack2")->activeInHierarchy());

    const float money = world().Money;
    Play("press Canvas/Reward\n");
    ASSERT_EQ(Dump("panels"), eng::Json::array({"MainPanel", "HomeRewardPanel"}));
    EXPECT_EQ(Dump("ui")["HomeRewardPanel"]["Root/Info"]["text"], "You Have Stored $100");
    // Six seconds are enough for a watched video to end and its reward to be paid; the other
    // answers simply wait as long.
    Play(std::string(c.press) + "\nwait 6\n");
    EXPECT_FLOAT_EQ(world().Money, money + 100.f * c.credited);
    if (c.stillOpen) {
        EXPECT_EQ(Dump("panels"), eng::Json::array({"MainPanel", "HomeRewardPanel"}));
        EXPECT_FLOAT_EQ(player().NewHomeMoney, 100.f) << "the money stays stored";
        EXPECT_TRUE(Shown("Reward"));
    } else {
        EXPECT_EQ(Dump("panels"), eng::Json::array({"MainPanel"}));
        EXPECT_EQ(Dump("home")["stacks"], 0);
        EXPECT_FLOAT_EQ(Dump("home")["stored"].get<float>(), 0.f);
        EXPECT_FALSE(Shown("Reward")) << "nothing left to collect";
    }
}

// The last argument names the cases after RewardCase::name, so these names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, NewHomeReward,
    ::testing::Values(RewardCase{"Collect", "press HomeRewardPanel:Root/Close", 1, false},
                      RewardCase{"Video", "ad watch\npress HomeRewardPanel:Root/ADButton", 3, false},
                      RewardCase{"VideoClosed", "ad close\npress HomeRewardPanel:Root/ADButton", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeScenario, NewHomeIncomeStopsAtFiveMinutesUntilCollected) {
    Boot(1);
    Play("press MainPanel/Buttom/HomeBtn\nwait 1.5\n");
    world().EarningSpeed = 1000;  // the saved figure the home pays by
    const GameConfigurations& cfg = *DataContral::ExcleData;
    // All three parts are at their first level, so a minute pays the sum of their first rows times
    // the earning speed: values of 0.01, 0.02 and 0.03 would give 60.
    const float perMinute = (cfg.m_homewallsdata(0).value() + cfg.m_homefurnituresdata(0).value() +
                             cfg.m_homefloorsdata(0).value()) *
                            1000;
    // Stopping at 299 and again at 300 pins the limit to the exact second. Stacks are the timer's
    // whole minutes: 299 gives 4, 300 gives 5.
    PlayUntilHomeTimer(299);
    eng::Json home = Dump("home");
    EXPECT_EQ(home["stacks"], 4);
    EXPECT_TRUE(Shown("Progress"));
    PlayUntilHomeTimer(300);
    home = Dump("home");
    EXPECT_EQ(home["timer"], 300);
    EXPECT_EQ(home["stacks"], 5);
    EXPECT_FALSE(Shown("Progress")) << "the bar hides at five minutes";
    const float stored = home["stored"].get<float>();
    // The new save's hundred comes with the first stack; the marks at 120, 180, 240 and 300
    // seconds add a minute's income each. With 60 per minute that makes 340. The tolerance absorbs
    // float rounding.
    EXPECT_NEAR(stored, 100 + 4 * perMinute, 0.01);
    Play("wait 120\n");
    EXPECT_FLOAT_EQ(Dump("home")["stored"].get<float>(), stored) << "no income until collected";
    EXPECT_EQ(Dump("home")["timer"], 300);

    Play("press Canvas/Reward\npress HomeRewardPanel:Root/Close\nwait 2\n");
    home = Dump("home");
    EXPECT_EQ(home["stacks"], 0);
    EXPECT_TRUE(Shown("Progress")) << "a new minute runs";
    // Collecting set the timer back, so the first minute now pays plain income without the
    // starting hundred.
    PlayUntilHomeTimer(60);
    EXPECT_EQ(Dump("home")["stacks"], 1);
    EXPECT_NEAR(Dump("home")["stored"].get<float>(), perMinute, 0.01);
}

TEST_F(HomeScenario, NewHomePartBoughtWithDiamondsShowsItsNextVariant) {
    Boot(1);
    player().Diamonds = 100;
    Play("press MainPanel/Buttom/HomeBtn\nwait 1.5\n");
    const float money = world().Money;
    eng::Json furn = Dump("home")["parts"][1];
    ASSERT_EQ(furn["variant"], 0);
    ASSERT_TRUE(furn["canUp"].get<bool>());
    const int price = static_cast<int>(furn["consume"].get<float>());
    Play("press Canvas/Items/Furnitures\nwait 0.3\n");
    furn = Dump("home")["parts"][1];
    EXPECT_EQ(furn["lv"], 2);
    EXPECT_EQ(furn["variant"], 1);
    // The save counts this level from 0 while the dump counts from 1, so one purchase reads as 1
    // here and as 2 in the dump.
    EXPECT_EQ(player().Furnitures.Lv, 1);
    EXPECT_EQ(player().Diamonds, 100 - price);
    EXPECT_FLOAT_EQ(world().Money, money) << "paid in diamonds only";
    EXPECT_EQ(Dump("home")["parts"][0]["variant"], 0);
    EXPECT_EQ(player().FurnituresLV, 1) << "the old home's item is another one";
}

namespace {
// A world with a running order, a sleeping task slot and a running double boost.
class HomeTime : public HomeScenario {
  protected:
    // Brings up the boost, the order and the sleeping task that Read looks up, so tests on this
    // fixture do not call Boot themselves.
    void SetUp() override {
        Boot(0);
        Play("wait 22\n");  // the boost buttons come out after 20 s
        Play("ad watch\npress MainPanel/Buttom/Buffs/DoubleBuff\nwait 5\n");
        ASSERT_EQ(Dump("boosts").size(), 1u);
        Play(
            "press MainPanel/Buttom/OrderBtn\npress OrderPanel/Root/List/Order1/Clam\npress "
            "OrderPanel/Root/Close\n");
        ASSERT_EQ(Dump("order")["state"], "running");
        TaskItemModel& slot = *DataContral::CurrentWorld()->TaskModel->TaskItemModels[0];
        // The task is finished and its reward taken straight on the model, which puts the slot to
        // sleep without playing the task.
        slot.SetFinish();
        slot.SetGotReward();
        // More than 100 seconds are needed so that the sleep cannot run out during the minute a
        // test spends in the home.
        ASSERT_GT(Dump("tasks")["slots"][0]["sleep"].get<float>(), 100.f);
    }
    struct Clocks {
        int ticks, home;
        float order, sleep, boost;
    };
    // No frame runs between these reads, so the five values belong to one moment. It needs a
    // current order and a boost still running, as the dump has no number to convert otherwise.
    Clocks Read() {
        eng::Json d = app->Dump();
        return {DataContral::gameData->GameTime, player().NewHomeTime,
                d["order"]["current"]["remaining"].get<float>(), d["tasks"]["slots"][0]["sleep"].get<float>(),
                d["boosts"][0]["left"].get<float>()};
    }
};
}  // namespace

TEST_F(HomeTime, OrderClockTaskSleepAndHomeIncomeRunBoostsStandStill) {
    Play("press MainPanel/Buttom/HomeBtn\nwait 0.5\n");
    ASSERT_EQ(app->Dump()["scene"], "Home");
    const Clocks a = Read();
    Play("wait 30\n");
    const Clocks b = Read();
    // Ticks are the yardstick, not the 30 seconds waited, because they come slightly slower: if 29
    // were counted, the home timer, order and sleep must each have moved by 29.
    const int ticks = b.ticks - a.ticks;
    ASSERT_GE(ticks, 28);
    EXPECT_EQ(b.home - a.home, ticks) << "home income timer";
    EXPECT_FLOAT_EQ(a.order - b.order, static_cast<float>(ticks)) << "order clock";
    EXPECT_FLOAT_EQ(a.sleep - b.sleep, static_cast<float>(ticks)) << "task sleep";
    EXPECT_FLOAT_EQ(b.boost, a.boost) << "the boost stands still";

    Play("press Canvas/Back\nwait 5\n");
    ASSERT_EQ(app->Dump()["scene"], "S1");
    const Clocks c = Read();
    // Five seconds were waited but just over three are asked for, which leaves room for the scene
    // change.
    EXPECT_LT(c.boost, b.boost - 3) << "and runs again in the world";
    // The ticks, and at most a second of wall time counted as time away on the way back.
    EXPECT_NEAR(b.order - c.order, static_cast<float>(c.ticks - b.ticks), 1.f);
}

TEST_F(HomeTime, TimeInAHomeIsNotPaidAgainAsTimeAway) {
    Play("press MainPanel/Buttom/HomeBtn\nwait 1\n");
    const Clocks a = Read();
    // A minute in the home, the wall clock moving with the game.
    std::string minute;
    // Moving the clock in steps of one second keeps it close to the game's time, where a single
    // jump of a minute would look like time away.
    for (int i = 0; i < 60; ++i) minute += "wait 1\nclock +1\n";
    Play(minute);
    Play("press Canvas/Back\nwait 3\n");
    ASSERT_EQ(app->Dump()["scene"], "S1");
    const Clocks b = Read();
    const int ticks = b.ticks - a.ticks;
    ASSERT_GE(ticks, 58);
    // Ticks that the offline step counts again: at most the second or two of a scene change.
    EXPECT_LE(a.order - b.order - ticks, 2.f) << "order clock";
    EXPECT_LE(a.sleep - b.sleep - ticks, 2.f) << "task sleep";
    EXPECT_LE(b.home - a.home - ticks, 2) << "home income timer";
    EXPECT_EQ(Dump("panels"), eng::Json::array({"MainPanel"})) << "no offline panel";
}

TEST_F(HomeScenario, IncomeThatArrivesWhileTheRewardPanelIsOpenIsShownAndPaid) {
    Boot(1);
    Play("press MainPanel/Buttom/HomeBtn\nwait 1.5\n");
    world().EarningSpeed = 1000;
    // One second short of the next income, so that it falls due while the panel is open.
    PlayUntilHomeTimer(119);
    Play("press Canvas/Reward\n");
    ASSERT_EQ(Dump("ui")["HomeRewardPanel"]["Root/Info"]["text"], "You Have Stored $100");
    PlayUntilHomeTimer(120);
    const float stored = player().NewHomeMoney;
    ASSERT_GT(stored, 100.f);
    // The expected text is built from the stored sum with the game's own formatter, since the
    // amount depends on the config.
    EXPECT_EQ(Dump("ui")["HomeRewardPanel"]["Root/Info"]["text"],
              "You Have Stored $" + UIRoot::GetNumStr(stored, 0));
    const float money = world().Money;
    Play("press HomeRewardPanel:Root/Close\nwait 2\n");
    // The payment must be the sum stored at the moment of closing, not the hundred the panel
    // showed when it opened.
    EXPECT_FLOAT_EQ(world().Money, money + stored) << "nothing collected is lost";
}
