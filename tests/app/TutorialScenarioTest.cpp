// The guided tutorials from a new save, played by a finger that only ever taps or drags where the
// state dump's tutorial hand points: the first start, then the order and the home tutorials once
// money brings them (in the old home and, with A/B value 1, the new one); at the end every button
// they reveal shows and their saved flags are cleared. Outside the tutorials the player only
// waits, and walks back from the home by its Back button. And a tap beside the hand does nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

class TutorialScenario : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    // A run on the test's data dir with the tutorials on; ab is the remote A/B value (1: new home).
    void Start(int ab = 0) {
        app.reset();
        cog::app::Options o = cog::test::HeadlessOptions(dir.path(), true);
        o.ab = ab;
        app = std::make_unique<Application>(o);
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
    }
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    eng::Json Tutorial() { return app->Dump()["tutorial"]; }
    static std::string Pt(float x, float y) {
        std::ostringstream s;
        s << x << " " << y;
        return s.str();
    }
    // One move of a player who follows the hand: a drag along the hint, else a tap on the hand,
    // else a moment of waiting. Returns what was done.
    std::string FollowOnce() {
        eng::Json t = Tutorial();
        if (!t["drag"].is_null()) {
            const eng::Json& d = t["drag"];
            Play("drag " + Pt(d[0], d[1]) + " " + Pt(d[2], d[3]) + " 0.4\nwait 0.3\n");
            return "drag";
        }
        if (!t["hand"].is_null()) {
            Play("tap " + Pt(t["hand"][0], t["hand"][1]) + "\nwait 0.1\n");
            return "tap";
        }
        Play("wait 0.5\n");
        return "wait";
    }
    eng::Json Ui(const char* panel, const char* path) { return app->Dump()["ui"][panel][path]; }
    const PlayerInfo& player() { return *DataContral::playerData; }

    cog::test::TempDir dir{"tutorialplay"};
    std::unique_ptr<Application> app;
};

}  // namespace

class FollowTheHand : public TutorialScenario, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {}  // the test starts its run with its A/B value
};

TEST_P(FollowTheHand, FromANewSaveThroughEveryTutorial) {
    const int ab = GetParam();
    Start(ab);
    Play("wait 1.5\n");
    ASSERT_EQ(Tutorial()["name"], "first");
    EXPECT_EQ(Tutorial()["of"], 9);

    // The first start: nine steps, each finished by following the hand.
    std::vector<std::string> banners;
    for (int i = 0; i < 200 && Tutorial()["name"] == "first"; ++i) {
        eng::Json t = Tutorial();
        if (!t["banner"].is_null() && (banners.empty() || banners.back() != t["banner"]))
            banners.push_back(t["banner"]);
        FollowOnce();
    }
    ASSERT_TRUE(Tutorial()["name"].is_null()) << Tutorial().dump();
    EXPECT_EQ(banners, (std::vector<std::string>{
                           "Click to Buy Gear 0/1", "Generating current 0/1", "Click to speed up 0/4",
                           "Click to speed up 1/4", "Click to speed up 2/4", "Click to speed up 3/4",
                           "Click to Buy Gear 0/1", "Drag to Merge 0/1", "Generating current 0/1"}));
    EXPECT_FALSE(player().ShowNewPlayerTutorial);
    for (const char* w : {"Buttom/ItemComs/Stack", "Buttom/ItemComs/Speed", "Buttom/RankingList"})
        EXPECT_TRUE(Ui("MainPanel", w)["active"].get<bool>()) << w;
    eng::Json floor = app->Dump()["floor"];
    ASSERT_EQ(floor["gears"].size(), 1u) << "two gears merged into one";
    EXPECT_TRUE(floor["gears"][0]["active"].get<bool>()) << "on the drive gear's chain";

    // Money brings the order tutorial (above 350), then the home tutorial (above 500).
    std::vector<std::string> seen;
    for (int i = 0; i < 2000 && (player().ShowOrderTutorial || player().ShowHomeTutorial ||
                                 !Tutorial()["name"].is_null());
         ++i) {
        eng::Json t = Tutorial();
        if (!t["name"].is_null() && (seen.empty() || seen.back() != t["name"])) seen.push_back(t["name"]);
        FollowOnce();
    }
    EXPECT_TRUE(Tutorial()["name"].is_null());
    EXPECT_EQ(seen, (std::vector<std::string>{"order", "home"}));
    // The home tutorial ends in the home; the player walks back with its Back button.
    if (ab == 1) {
        ASSERT_EQ(app->Dump()["scene"], "NewHome");
        ASSERT_EQ(app->Dump()["panels"], eng::Json::array({"MainPanel", "HomeRewardPanel"}))
            << "the reward button was pressed through the overlay";
        Play("press HomeRewardPanel:Root/Close\nwait 1.5\n");
    } else {
        ASSERT_EQ(app->Dump()["scene"], "Home");
        EXPECT_EQ(player().WallsLV, 2) << "the first home item was bought through the overlay's hole";
    }
    Play("press Canvas/Back\nwait 2\n");
    ASSERT_EQ(app->Dump()["scene"], "S1");
    EXPECT_FALSE(player().ShowOrderTutorial);
    EXPECT_FALSE(player().ShowHomeTutorial);
    EXPECT_FALSE(player().IsFristOrder) << "the order tutorial made the first order";
    EXPECT_NE(app->Dump()["order"]["state"], "none") << "its first order was taken through the overlay";
    EXPECT_EQ(DataContral::CurrentWorldInfo()->ItemIndex, 1) << "and the second item unlocked";
    EXPECT_EQ(app->Dump()["panels"], eng::Json::array({"MainPanel"})) << "every panel it opened is closed";

    // Every button the tutorials reveal shows; the map button stays hidden.
    for (const char* b :
         {"Buttom/ItemComs/Stack", "Buttom/ItemComs/Speed", "Buttom/RankingList", "Top/Diamonds",
          "Buttom/TaskBtn", "Buttom/ShopBtn", "Buttom/HomeBtn", "Buttom/OrderBtn", "Buttom/NewItem"})
        EXPECT_TRUE(Ui("MainPanel", b)["active"].get<bool>()) << b;
    EXPECT_FALSE(Ui("MainPanel", "Buttom/MapBtn")["active"].get<bool>());
    eng::Json rec = app->Dump()["records"]["PlayerInfo"];
    EXPECT_FALSE(rec["ShowNewPlayerTutorial"].get<bool>());
    EXPECT_FALSE(rec["ShowHomeTutorial"].get<bool>());
    EXPECT_FALSE(rec["ShowOrderTutorial"].get<bool>());
}

// A tap beside the hand changes nothing: not the money, the panels, the board, the machine or the
// tutorial's step; the hand's own tap then goes through. Tried at a UI step (buy a gear) and at a
// scene step (tap to speed up).
TEST_F(TutorialScenario, ATapBesideTheHandDoesNothing) {
    Play("wait 1.5\n");
    int stage = 0;
    auto state = [&] {
        eng::Json d = app->Dump();
        // once a gear is on the chain it earns by itself: then the machine's tap boost tells
        return eng::Json{
            {"money", stage == 0 ? d["records"]["PlayerInfo"]["WorldInfos"][0]["Money"] : eng::Json()},
            {"panels", d["panels"]},
            {"gears", d["floor"]["gears"].size()},
            {"power", d["floor"]["finalPower"]},
            {"locks", d["floor"]["lockAreas"]},
            {"step", d["tutorial"]["step"]},
            {"banner", d["tutorial"]["banner"]}};
    };
    auto besides = [&] {
        eng::Json d = app->Dump();
        const eng::Json& lock = d["floor"]["lockAreas"][0]["button"];
        const eng::Json& drive = d["floor"]["driveGear"]["screen"];
        return std::vector<std::pair<float, float>>{
            {lock[0], lock[1]},    // a lock area's unlock button
            {drive[0], drive[1]},  // the drive gear
            {540, 1100},           // the board
            {150, 300},            // the settings button
            {200, 100},            // the money counter
        };
    };
    for (; stage < 2; ++stage) {
        SCOPED_TRACE(stage == 0 ? "buy-a-gear step" : "speed-up step");
        eng::Json t = Tutorial();
        ASSERT_FALSE(t["hand"].is_null());
        for (auto [x, y] : besides()) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            eng::Json before = state();
            Play("tap " + Pt(x, y) + "\nwait 0.5\n");
            EXPECT_EQ(state(), before);
        }
        if (stage == 0) {
            // Through to the speed-up step by following the hand.
            for (int i = 0; i < 20 && Tutorial()["banner"] != "Click to speed up 0/4"; ++i) FollowOnce();
            ASSERT_EQ(Tutorial()["banner"], "Click to speed up 0/4");
        }
    }
    FollowOnce();
    Play("wait 0.2\n");
    EXPECT_EQ(Tutorial()["banner"], "Click to speed up 1/4") << "the hand's own tap goes through";
}

INSTANTIATE_TEST_SUITE_P(Homes, FollowTheHand, ::testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& i) { return i.param ? "NewHome" : "Home"; });

// The game closed during the first start: the next launch does not show it again, and the widgets
// it would have revealed are there.
TEST_F(TutorialScenario, ClosedDuringTheFirstStartItIsNotShownAgain) {
    Play("wait 1.5\n");
    ASSERT_EQ(Tutorial()["name"], "first");
    Play("quit\n");
    Start();
    Play("wait 1.5\n");
    EXPECT_TRUE(Tutorial()["name"].is_null());
    for (const char* w : {"Buttom/ItemComs/Stack", "Buttom/ItemComs/Speed", "Buttom/RankingList"})
        EXPECT_TRUE(Ui("MainPanel", w)["active"].get<bool>()) << w;
}

// Back after an hour away in the middle of the first start: the offline panel waits for the
// tutorial instead of opening under its overlay after 10 s, where neither the panel's buttons nor
// the step's drag (covered by the panel's backdrop) could be used any more. Then it opens.
TEST_F(TutorialScenario, AwayDuringTheFirstStartTheOfflinePanelWaitsForTheTutorial) {
    Play("wait 1.5\n");
    for (int i = 0; i < 20 && Tutorial()["drag"].is_null(); ++i) FollowOnce();
    ASSERT_EQ(Tutorial()["banner"], "Generating current 0/1") << "at the drag onto the drive gear";
    Play("focus lost\nclock +3600\nfocus gained\nwait 12\n");
    auto panels = [&] { return app->Dump()["panels"]; };
    EXPECT_EQ(panels(), eng::Json::array({"MainPanel", "TutorialPanel"}));
    for (int i = 0; i < 200 && Tutorial()["name"] == "first"; ++i) FollowOnce();
    ASSERT_TRUE(Tutorial()["name"].is_null()) << "the tutorial could be finished: " << Tutorial().dump();
    Play("wait 0.5\n");
    ASSERT_EQ(panels(), eng::Json::array({"MainPanel", "OfflinePanel"})) << "the time away is still paid";
    Play("press OfflinePanel/Close\nwait 1\n");
    EXPECT_EQ(panels(), eng::Json::array({"MainPanel"}));
}

// `tutorials off` first in a script: a new save as with --no-tutorials; a wrong word stops the parse.
TEST_F(TutorialScenario, AScriptCanSwitchTheTutorialsOff) {
    ScenarioRunner bad;
    std::string err;
    EXPECT_FALSE(bad.Parse("tutorials maybe\n", err));
    EXPECT_NE(err.find("line 1"), std::string::npos) << err;
    Play("tutorials off\nwait 1.5\n");
    EXPECT_TRUE(Tutorial()["name"].is_null());
    for (const char* b : {"Buttom/ItemComs/Stack", "Buttom/HomeBtn", "Buttom/OrderBtn", "Buttom/TaskBtn"})
        EXPECT_TRUE(Ui("MainPanel", b)["active"].get<bool>()) << b;
}
