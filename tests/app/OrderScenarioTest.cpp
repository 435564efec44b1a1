// An order played through the scenario runner from a new save, the way a finger plays it: a gear
// onto the drive gear's chain, an offer taken in the order panel, items cut until it is met, the
// reward collected doubled after an advertisement.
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

class OrderScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<Application>(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        ASSERT_TRUE(app->Boot(err)) << err;
        for (int i = 0; i < 120 && !DataContral::playerData; ++i) app->Frame();
        ASSERT_TRUE(DataContral::playerData);
        // The order tutorial, which would reveal the order button and make the first order, is
        // another script's business: here the button is there from the start and the offers are drawn.
        DataContral::playerData->ShowOrderTutorial = false;
        DataContral::playerData->IsFristOrder = false;
        Play("wait 1.5\n");  // world scene, main panel
    }
    void Play(const std::string& script) {
        ScenarioRunner r;
        std::string err;
        ASSERT_TRUE(r.Parse(script, err)) << err;
        ASSERT_TRUE(r.Run(*app, err)) << err;
    }
    eng::Json Dump(const char* section) { return app->Dump()[section]; }
    // The boost offer pops up 90 s after the boost buttons come out; the player closes it.
    void CloseBoostOffer() {
        for (const eng::Json& p : Dump("panels"))
            if (p == "ClickBuffPanel") Play("press ClickBuffPanel/Root/Close\n");
    }
    static std::string Pt(const eng::Json& screen, float dx = 0, float dy = 0) {
        std::ostringstream s;
        s << screen[0].get<float>() + dx << " " << screen[1].get<float>() + dy;
        return s.str();
    }
    WorldInfo& world() { return *DataContral::CurrentWorldInfo(); }

    cog::test::TempDir dir{"orderplay"};
    std::unique_ptr<Application> app;
};

}  // namespace

TEST_F(OrderScenario, FromANewSaveAnOrderIsTakenMetAndPaidDouble) {
    // A gear on the chain: the machine cuts.
    Play("tap 540 1862\nwait 0.4\n");
    eng::Json f = Dump("floor");
    ASSERT_EQ(f["gears"].size(), 1u);
    Play("drag " + Pt(f["slots"][0]["screen"]) + " " + Pt(f["driveGear"]["screen"], 53, 71) +
         " 0.4\nwait 0.3\n");
    ASSERT_GT(Dump("floor")["machine"]["speed"].get<float>(), 0.f);

    // The order panel draws three offers; with only the first item unlocked they all ask for it.
    EXPECT_EQ(Dump("order")["state"], "none");
    Play("press MainPanel/Buttom/OrderBtn\n");
    ASSERT_EQ(Dump("panels"), eng::Json::array({"MainPanel", "OrderPanel"}));
    eng::Json offers = Dump("order")["offers"];
    ASSERT_EQ(offers.size(), 3u);
    for (const eng::Json& o : offers) EXPECT_EQ(o["items"], eng::Json::array({0, -1}));
    ASSERT_FALSE(offers[0]["ad"].get<bool>());
    Play("press OrderPanel/Root/List/Order1/Clam\n");
    eng::Json cur = Dump("order")["current"];
    ASSERT_EQ(Dump("order")["state"], "running");
    EXPECT_EQ(cur["nums"], offers[0]["nums"]);
    EXPECT_EQ(cur["finished"], eng::Json::array({0, 0}));
    EXPECT_FLOAT_EQ(cur["remaining"].get<float>(), offers[0]["time"].get<float>());
    const int need = cur["nums"][0].get<int>();
    const float money = cur["money"].get<float>(), coins = cur["coins"].get<float>();
    Play("press OrderPanel/Root/Close\n");

    // Cut, tapping now and then, until the order is met; its clock runs meanwhile.
    std::string taps;
    for (int i = 0; i < 10; ++i) taps += "tap 300 800\nwait 0.5\n";
    for (int round = 0; round < 30 && Dump("order")["state"] == "running"; ++round) {
        CloseBoostOffer();
        Play(taps);
    }
    eng::Json done = Dump("order");
    ASSERT_EQ(done["state"], "won") << done.dump();
    EXPECT_EQ(done["current"]["finished"][0], need);
    EXPECT_GT(done["current"]["remaining"].get<float>(), 0.f);
    Play("wait 3\n");
    EXPECT_FLOAT_EQ(Dump("order")["current"]["remaining"].get<float>(),
                    done["current"]["remaining"].get<float>())
        << "a won order's clock stands still";

    // Collect double after a video.
    CloseBoostOffer();
    Play("press MainPanel/Buttom/OrderBtn\n");
    float moneyBefore = world().Money, coinsBefore = world().Coin;
    Play("ad watch\npress OrderPanel/Root/Data/Win/DoubleButton\nwait 6\n");
    EXPECT_EQ(Dump("panels"), eng::Json::array({"MainPanel"}));
    EXPECT_FLOAT_EQ(world().Coin, coinsBefore + 2 * coins);
    EXPECT_GE(world().Money, moneyBefore + 2 * money);
    eng::Json after = Dump("order");
    EXPECT_EQ(after["state"], "none");
    EXPECT_TRUE(after["current"].is_null());
    EXPECT_EQ(after["offers"].size(), 3u) << "fresh offers";
    eng::Json events = Dump("ads")["analytics"]["recent"];
    for (const char* e :
         {"world1:order:startorder", "world1:adsuccess:doubleorder", "world1:order:finishorder"})
        EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
}

TEST_F(OrderScenario, TimeAwayLosesARunningOrderAVideoGivesItTenMinutes) {
    Play(
        "press MainPanel/Buttom/OrderBtn\npress OrderPanel/Root/List/Order1/Clam\npress "
        "OrderPanel/Root/Close\n");
    ASSERT_EQ(Dump("order")["state"], "running");
    const float full = Dump("order")["current"]["remaining"].get<float>();

    // The device clock set back an hour: the order gets no time back.
    Play("focus lost\nclock -3600\nfocus gained\nwait 2\n");
    eng::Json o = Dump("order");
    ASSERT_EQ(o["state"], "running");
    EXPECT_LE(o["current"]["remaining"].get<float>(), full - 2);

    // Forward again past the latest moment seen, and longer than the order has left: it is lost
    // (the hour set back counts for nothing).
    Play("focus lost\nclock +" + std::to_string(3600 + static_cast<int>(full) + 60) +
         "\nfocus gained\nwait 0.5\n");
    o = Dump("order");
    ASSERT_EQ(o["state"], "lost");
    EXPECT_EQ(o["current"]["remaining"], 0.0);

    // More time: a closed video gives nothing, a watched one ten minutes from now.
    Play(
        "press MainPanel/Buttom/OrderBtn\nad close\npress OrderPanel/Root/Data/Fail/AddTimeButton\nwait 5\n");
    EXPECT_EQ(Dump("order")["state"], "lost");
    Play("ad watch\npress OrderPanel/Root/Data/Fail/AddTimeButton\nwait 4\n");
    o = Dump("order");
    ASSERT_EQ(o["state"], "running");
    EXPECT_LE(o["current"]["remaining"].get<float>(), 600.f);
    EXPECT_GE(o["current"]["remaining"].get<float>(), 596.f)
        << "600 s from the video, not added to the old allowance";
    EXPECT_EQ(Dump("panels"), eng::Json::array({"MainPanel", "OrderPanel"}));
}
