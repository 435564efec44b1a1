// The next item played through the scenario runner from a new save, by screen taps and presses
// only: money earned on the board, the item unlocked in the new-item panel, the machine switched to
// it; and the first order of a new game, which asks for that item, won.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

// In a script the panel's name and the path inside it are joined by a colon. The dump is keyed by
// panel and path separately, so the tests cut off the 11 characters of "MoneyPanel:" with
// substr(11).
constexpr const char* kItem2 = "MoneyPanel:Root/Scroll View/Viewport/Content/Item2";

// Each test gets its own empty data directory, so it starts from a new save with the main panel
// up.
class UnlockScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<Application>(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        Play("wait 1.5\n");  // boot, world scene, main panel
        ASSERT_TRUE(Dump("floor").is_object());
    }
    // A failed ASSERT here ends only this helper, not the test that called it. The checks after a
    // Play are what stop a test whose script went wrong.
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    // Takes a new dump at each call and returns a copy of one section. A value kept from before a
    // Play does not follow the game; ask again.
    eng::Json Dump(const char* section) { return app->Dump()[section]; }
    eng::Json Ui(const char* panel, const std::string& path) { return Dump("ui")[panel][path]; }
    // Turns a dumped [x, y] pair into script arguments, moved by an offset: [500, 900] with 53 and
    // 71 gives "553 971".
    static std::string Pt(const eng::Json& screen, float dx = 0, float dy = 0) {
        std::ostringstream s;
        s << screen[0].get<float>() + dx << " " << screen[1].get<float>() + dy;
        return s.str();
    }
    bool Open(const char* panel) {
        for (const eng::Json& p : Dump("panels"))
            if (p == panel) return true;
        return false;
    }
    // The boost offer pops up 90 s after the boost buttons come out; the player closes it.
    void CloseBoostOffer() {
        // Pressing inside a panel that is not open fails the script, so look first.
        if (Open("ClickBuffPanel")) Play("press ClickBuffPanel:Root/Close\n");
    }
    // A bought gear onto the drive gear's chain, then taps on the board until `enough` holds.
    void EarnUntil(const std::function<bool()>& enough, int rounds = 6) {
        Play("tap 540 1862\nwait 0.4\n");  // the gear purchase widget
        eng::Json f = Dump("floor");
        // Exactly one gear is expected, so EarnUntil fits only a board that had none: call it once
        // per new game.
        ASSERT_EQ(f["gears"].size(), 1u);
        Play("drag " + Pt(f["slots"][0]["screen"]) + " " + Pt(f["driveGear"]["screen"], 53, 71) +
             " 0.4\nwait 0.3\n");
        // A turning machine shows that the dragged gear did join the chain; without that, taps
        // would be spent on an idle board.
        ASSERT_GT(Dump("floor")["machine"]["speed"].get<float>(), 0.f);
        std::string taps;
        // 20 taps with 0.5 s after each make a round of 10 s, so the default 6 rounds last about a
        // minute. `enough` is asked only between rounds, so the money can end well above the goal.
        // Running out of rounds is not reported here; the caller checks the result.
        for (int i = 0; i < 20; ++i) taps += "tap 300 800\nwait 0.5\n";
        for (int r = 0; r < rounds && !enough(); ++r) {
            CloseBoostOffer();
            Play(taps);
        }
        // The offer may have come up during the last round, and would be in the way of the
        // caller's next press.
        CloseBoostOffer();
    }
    WorldInfo& world() { return *DataContral::CurrentWorldInfo(); }
    int Cut(int kind) { return (*world().CuttingItemNum)[static_cast<size_t>(kind)]; }

    cog::test::TempDir dir{"unlockplay"};
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(UnlockScenario, FromANewSaveTheSecondItemIsEarnedUnlockedAndProcessed) {
    // Items are counted from 0 in the data, so index 1 is the item the panel calls Item2.
    const float price = DataContral::CurrentWorld()->NewItemData.at(1).unlockmoney();
    ASSERT_LT(world().Money, price);

    // Not affordable yet: the panel offers item 2 with its price, the unlock button takes no tap.
    Play("press MainPanel:Buttom/NewItem\n");
    ASSERT_TRUE(Open("MoneyPanel"));
    EXPECT_EQ(Ui("MoneyPanel", std::string(kItem2).substr(11) + "/Unlock/Money/Num")["text"], "250");
    EXPECT_FALSE(Ui("MoneyPanel", std::string(kItem2).substr(11) + "/Unlock")["interactable"].get<bool>());
    Play(std::string("press ") + kItem2 + "\n");  // selecting a locked item does nothing
    EXPECT_EQ(Dump("floor")["currentItemIndex"], 0);
    Play("press MoneyPanel:Root/Close\n");
    ASSERT_FALSE(Open("MoneyPanel"));

    EarnUntil([&] { return world().Money >= price; });
    ASSERT_GE(world().Money, price);
    const float before = world().Money;

    Play(std::string("press MainPanel:Buttom/NewItem\npress ") + kItem2 + "/Unlock\n");
    ASSERT_TRUE(Open("NewMoneyPanel"));
    EXPECT_EQ(world().ItemIndex, 1);
    // The machine keeps earning during the presses, so the money is bounded, not compared exactly:
    // with 260 before and a price of 250, up to 70 may be left.
    EXPECT_LE(world().Money, before - price + 60) << "paid the price (a few cuts may have landed since)";
    Play("wait 0.6\npress NewMoneyPanel:Close\npress MoneyPanel:Root/Close\n");
    EXPECT_EQ(Dump("panels"), eng::Json::array({"MainPanel"}));

    eng::Json f = Dump("floor");
    // Unlocked item, chosen item and the machine's own selection all stand at 1 though only Unlock
    // was pressed: unlocking also switches the machine.
    EXPECT_EQ(f["itemIndex"], 1);
    EXPECT_EQ(f["currentItemIndex"], 1);
    EXPECT_EQ(f["machine"]["selectIndex"], 1);
    // Counted after the switch, so that only cuts made during the next 10 s are measured.
    const int cut = Cut(1);
    const float money = world().Money;
    Play("wait 10\n");
    EXPECT_GE(Cut(1) - cut, 3) << "the machine cuts sausages now";
    EXPECT_GT(world().Money, money);
    const eng::Json events = Dump("ads")["analytics"]["recent"];
    EXPECT_NE(std::find(events.begin(), events.end(), "world1:unlock:Item2"), events.end());
}

TEST_F(UnlockScenario, TheFirstOrderOfANewGameCanBeWonAndIsOfferedOnce) {
    const float price = DataContral::CurrentWorld()->NewItemData.at(1).unlockmoney();
    EarnUntil([&] { return world().Money >= price; });
    Play(std::string("press MainPanel:Buttom/NewItem\npress ") + kItem2 +
         "/Unlock\nwait 0.6\npress NewMoneyPanel:Close\npress MoneyPanel:Root/Close\n");
    ASSERT_EQ(world().CurrentItemIndex, 1);

    Play("press MainPanel:Buttom/OrderBtn\n");
    eng::Json first = Dump("order")["offers"][0];
    ASSERT_EQ(first["items"], eng::Json::array({1, -1})) << "the fixed first order asks for item 2";
    ASSERT_FLOAT_EQ(first["time"].get<float>(), 120);
    // Closing the panel lets the following taps reach the board.
    Play("press OrderPanel:Root/List/Order1/Clam\npress OrderPanel:Root/Close\n");
    ASSERT_EQ(Dump("order")["state"], "running");

    std::string taps;
    // 10 taps make 5 s, so 30 rounds allow 150 s of play against the order's time of 120. The loop
    // also ends as soon as the order leaves "running", and the check after it tells a win from any
    // other end.
    for (int i = 0; i < 10; ++i) taps += "tap 300 800\nwait 0.5\n";
    for (int r = 0; r < 30 && Dump("order")["state"] == "running"; ++r) {
        CloseBoostOffer();
        Play(taps);
    }
    ASSERT_EQ(Dump("order")["state"], "won") << Dump("order").dump();
    CloseBoostOffer();
    Play("press MainPanel:Buttom/OrderBtn\npress OrderPanel:Root/Data/Win/Reward\nwait 2\n");
    eng::Json after = Dump("order");
    ASSERT_EQ(after["state"], "none") << after.dump();
    // A new offer may share a time or an item with the first one by chance; only all three values
    // together mean the same order again.
    EXPECT_FALSE(after["offers"][0]["time"] == 120 && after["offers"][0]["items"] == first["items"] &&
                 after["offers"][0]["nums"] == first["nums"])
        << "the fixed first order comes once: " << after.dump();
    EXPECT_FALSE(DataContral::playerData->IsFristOrder);
}

TEST_F(UnlockScenario, TheRecordedScriptGetsTheMoneyFromTheDebugPanelAndUnlocks) {
    std::ifstream f(std::string(COGMILL_TEST_DATA) + "/unlock-by-debug.txt");
    std::stringstream script;
    script << f.rdbuf();
    // A file that cannot be opened reads as an empty script, which is caught here before it is
    // played.
    ASSERT_FALSE(script.str().empty());
    Play(script.str());
    eng::Json d = app->Dump();
    EXPECT_EQ(d["panels"], eng::Json::array({"MainPanel"}));
    EXPECT_EQ(d["floor"]["itemIndex"], 1);
    EXPECT_EQ(d["floor"]["currentItemIndex"], 1);
    EXPECT_EQ(d["floor"]["machine"]["selectIndex"], 1);
    EXPECT_GT((*world().CuttingItemNum)[1], 2) << "sausages cut and paid";
}
