// No dead button on the main panel: from a new save, by presses through the scenario runner,
// every button the player can see is pressed and does what it is there for: opens its panel (which
// its own close button closes again), buys its upgrade, offers its video, or leaves for the home.
// A visible button this table does not know fails the test.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "game/core/Const.h"
#include "game/data/DataContral.h"
#include "game/progression/BuffMgr.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

class MainPanelButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<Application>(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        Play("wait 1.5\n");
    }
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    eng::Json Dump(const char* section) { return app->Dump()[section]; }
    // The main panel's buttons a finger can reach now.
    std::vector<std::string> VisibleButtons() {
        std::vector<std::string> out;
        const eng::Json main = Dump("ui")["MainPanel"];
        for (auto& [path, e] : main.items())
            if (e.contains("interactable") && e["active"].get<bool>()) out.push_back(path);
        return out;
    }
    WorldInfo& world() { return *DataContral::CurrentWorldInfo(); }
    // The pop-ups that come by themselves: the boost offer and the leaderboard prize.
    void Dismiss() {
        for (const eng::Json& p : Dump("panels")) {
            if (p == "ClickBuffPanel") Play("press ClickBuffPanel:Root/Close\n");
            if (p == "RankingRewardPanel") Play("press RankingRewardPanel:Close\nwait 1.5\n");
        }
    }

    cog::test::TempDir dir{"mainbuttons"};
    std::unique_ptr<Application> app;
};

struct Expect {
    std::string panel;  // the panel it opens ("" for an effect)
    std::string close;  // the press that closes that panel again
    std::function<bool()> effect;
};

}  // namespace

TEST_F(MainPanelButtons, EveryVisibleButtonOfANewSaveDoesWhatItIsFor) {
    // Money for the upgrades, the way a tester gets it: eleven taps in the settings, the debug panel.
    std::string taps;
    for (int i = 0; i < 11; ++i) taps += "press SettingPanel:Root/Debug\n";
    Play("press MainPanel:Buttom/Setting\n" + taps +
         "type DebugPanel:Root/Money/InputField 1000000\npress DebugPanel:Root/Add\nwait 0.5\n");
    Dismiss();  // a million climbs the leaderboard
    Play("press DebugPanel:Close\npress SettingPanel:Root/Close\n");
    ASSERT_GE(world().Money, 1e6f);
    ASSERT_EQ(Dump("panels"), eng::Json::array({"MainPanel"}));

    const WorldModel* w = DataContral::CurrentWorld();
    int income = 0, speed = 0;
    size_t gears = 0;
    auto before = [&] {
        income = w->Income.LV();
        speed = w->Speed.LV();
        gears = Dump("floor")["gears"].size();
    };
    auto video = [this](const char* placement) {
        return [this, placement] { return Dump("ads")["showing"]["placement"] == placement; };
    };
    const std::map<std::string, Expect> table = {
        {"Top/Diamonds", {"ShopPanel", "ShopPanel:Root/Close", {}}},
        {"Buttom/ShopBtn", {"ShopPanel", "ShopPanel:Root/Close", {}}},
        {"Buttom/NewItem", {"MoneyPanel", "MoneyPanel:Root/Close", {}}},
        {"Buttom/Setting", {"SettingPanel", "SettingPanel:Root/Close", {}}},
        {"Buttom/OrderBtn", {"OrderPanel", "OrderPanel:Root/Close", {}}},
        {"Buttom/TaskBtn", {"TaskPanel", "TaskPanel:Root/Close", {}}},
        {"Buttom/RankingList", {"RankingListPanel", "RankingListPanel:Close", {}}},
        {"Buttom/ItemComs/Stack", {"", "", [&] { return w->Income.LV() == income + 1; }}},
        {"Buttom/ItemComs/Stack/ShowButton", {"", "", [&] { return w->Income.LV() == income + 1; }}},
        {"Buttom/ItemComs/Speed", {"", "", [&] { return w->Speed.LV() == speed + 1; }}},
        {"Buttom/ItemComs/Speed/ShowButton", {"", "", [&] { return w->Speed.LV() == speed + 1; }}},
        {"Buttom/ItemComs/Num", {"", "", [&] { return Dump("floor")["gears"].size() == gears + 1; }}},
        {"Buttom/ItemComs/Num/ShowButton",
         {"", "", [&] { return Dump("floor")["gears"].size() == gears + 1; }}},
        {"Buttom/ItemComs/Stack/ADButton", {"", "", video("profitup")}},
        {"Buttom/ItemComs/Speed/ADButton", {"", "", video("speedup")}},
        {"Buttom/ItemComs/Num/ADButton", {"", "", video("gearpurchase")}},
        {"Buttom/Buffs/ClickBuff", {"", "", video("autoclick")}},
        {"Buttom/Buffs/DoubleBuff", {"", "", video("double")}},
        {"Buttom/Buffs/CashBuff", {"", "", video("cash")}},
    };

    std::set<std::string> pressed;
    // Twice: at the start, and once the boost buttons are out (20 s after the panel opened).
    for (int round = 0; round < 2; ++round) {
        for (const std::string& path : VisibleButtons()) {
            if (path == "Buttom/HomeBtn" || pressed.count(path)) continue;  // the home goes last
            auto it = table.find(path);
            ASSERT_NE(it, table.end()) << "a visible button nobody checks: " << path;
            const Expect& e = it->second;
            Dismiss();
            before();
            Play("ad watch\npress MainPanel:" + path + "\n");
            if (!e.panel.empty()) {
                ASSERT_EQ(Dump("panels"), eng::Json::array({"MainPanel", e.panel})) << path;
                Play("press " + e.close + "\n");
                EXPECT_EQ(Dump("panels"), eng::Json::array({"MainPanel"})) << e.close;
            } else {
                EXPECT_TRUE(e.effect()) << path;
                Play("wait 3\n");  // a video watched to its end
            }
            pressed.insert(path);
        }
        Play("wait 20\n");
        Dismiss();
    }
    for (const char* must : {"Top/Diamonds", "Buttom/ShopBtn", "Buttom/NewItem", "Buttom/Setting",
                             "Buttom/OrderBtn", "Buttom/TaskBtn", "Buttom/RankingList",
                             "Buttom/ItemComs/Stack", "Buttom/ItemComs/Num", "Buttom/Buffs/ClickBuff"})
        EXPECT_TRUE(pressed.count(must)) << must << " was never visible";
    EXPECT_FALSE(Dump("ui")["MainPanel"]["Buttom/MapBtn"]["active"].get<bool>())
        << "the second world's entry stays hidden";

    Dismiss();
    Play("press MainPanel:Buttom/HomeBtn\nwait 2\n");
    EXPECT_EQ(Dump("scene"), "Home");
}
