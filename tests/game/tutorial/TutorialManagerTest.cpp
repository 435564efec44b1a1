// The tutorial scripts' gates and flags: what old saves already did, the money triggers with one
// tutorial at a time, the wait for the bare main screen, and what the end of one shows again.
#include <gtest/gtest.h>

#include "game/data/PlayerInfo.h"
#include "game/progression/MapPanel.h"
#include "game/progression/OrderPanel.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPanel.h"
#include "tests/game/ui/MainPanelFixture.h"

// Checks how the tutorial flags in PlayerInfo and the running tutorial follow the player's
// progress and money. The first test settles flags on a bare PlayerInfo with no game around it;
// the others boot a world, change the money through the main panel and read tutorialName to see
// which script runs. The flags live in the shared DataContral::playerData, so a test that needs
// one cleared does it inside the boot callback. Where a tutorial has to end, its finishCb is
// called by hand instead of playing its steps.
TEST(TutorialFlags, ProgressInAnOldSaveMarksItsTutorialDone) {
    struct Case {
        const char* what;
        std::function<void(PlayerInfo&)> progress;
        bool first, home, order;  // still due afterwards
    };
    // Each row starts from a fresh default save and makes one kind of progress, so just the
    // matching flag may drop. A gear counts in world 2 as well as in world 1. The order row holds
    // two zeros: having the list is enough, whatever its numbers are.
    const Case cases[] = {
        {"a new save", [](PlayerInfo&) {}, true, true, true},
        {"a gear on the board", [](PlayerInfo& p) { p.WorldInfos[0].GearLvs = {1}; }, false, true, true},
        {"a gear bought in world 2", [](PlayerInfo& p) { p.WorldInfos[1].BuyGear.Lv = 3; }, false, true,
         true},
        {"old home walls level 2", [](PlayerInfo& p) { p.WallsLV = 2; }, true, false, true},
        {"new home floors bought", [](PlayerInfo& p) { p.Floors.Lv = 1; }, true, false, true},
        {"an order taken",
         [](PlayerInfo& p) {
             p.WorldInfos[0].OrderInfo.FinishItemNums = std::vector<int>{0, 0};
         },
         true, true, false},
        {"money alone is no progress", [](PlayerInfo& p) { p.WorldInfos[0].Money = 5000; }, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo p;
        p.InitDefault();
        c.progress(p);
        bool changed = TutorialManager::SettleFlagsFromProgress(p);
        EXPECT_EQ(p.ShowNewPlayerTutorial, c.first);
        EXPECT_EQ(p.ShowHomeTutorial, c.home);
        EXPECT_EQ(p.ShowOrderTutorial, c.order);
        // The return value tells whether a flag was cleared. A new save keeps all three, so the
        // call returns false; the walls row loses the home flag, so it returns true.
        EXPECT_EQ(changed, !(c.first && c.home && c.order));
    }
    PlayerInfo done;
    done.InitDefault();
    // Home is cleared here with no home progress behind it, while the gear clears the first-start
    // flag. The call must report that one change without working the home flag out afresh and
    // setting it again.
    done.ShowHomeTutorial = false;
    done.WorldInfos[0].GearLvs = {1};
    EXPECT_TRUE(TutorialManager::SettleFlagsFromProgress(done));
    EXPECT_FALSE(done.ShowHomeTutorial) << "a flag already cleared stays cleared";
    EXPECT_FALSE(TutorialManager::SettleFlagsFromProgress(done)) << "nothing left to settle";
}

namespace {

class TutorialTriggers : public MainPanelWorld {
  protected:
    // Only sets the switch. Each test boots for itself, because the save has to be chosen before
    // the world starts.
    void SetUp() override { tutorials = true; }
    void TearDown() override {
        // ButtonEnabled is static, so a value set by one test would reach the next. Resetting it
        // here also works when a test stops early at a failed ASSERT.
        MapPanel::ButtonEnabled = false;
        MainPanelWorld::TearDown();
    }
    // SetMoney adds to the balance, so the amounts in the tests count from this 300: SetMoney(300)
    // makes 600 and SetMoney(100) makes 400.
    void BootWith(bool firstStart) {
        BootUI([firstStart](WorldInfo& w) {
            DataContral::playerData->ShowNewPlayerTutorial = firstStart;
            w.Money = 300;
        });
    }
    std::string Running() {
        TutorialPanel* p = UIRoot::Inst->Get<TutorialPanel>();
        return p ? p->tutorialName : "";
    }
    PlayerInfo& player() { return *DataContral::playerData; }
};

}  // namespace

TEST_F(TutorialTriggers, MoneyFrom300To600StartsOnlyTheHomeTutorial) {
    BootWith(false);
    ASSERT_EQ(Running(), "");
    // 600 is also above the order tutorial's 350, so one change of money makes both due. Home
    // wins, and the order flag has to survive, since a cleared flag means done.
    panel->SetMoney(300);
    EXPECT_EQ(Running(), "home");
    EXPECT_FALSE(player().ShowHomeTutorial) << "started on the bare main screen: cleared at once";
    EXPECT_TRUE(player().ShowOrderTutorial) << "refused while the home tutorial runs, asked again later";
    EXPECT_TRUE(Sent("tutorial:homeguide"));
    EXPECT_TRUE(Active(panel->HomeBtn));
    // At 610 the order tutorial is still due, but a further payment must not replace the one that
    // is running.
    panel->SetMoney(10);
    EXPECT_EQ(Running(), "home");
}

TEST_F(TutorialTriggers, MoneyDuringTheFirstStartStartsNothingUntilItFinishes) {
    BootWith(true);
    ASSERT_EQ(Running(), "first");
    EXPECT_FALSE(player().ShowNewPlayerTutorial) << "cleared by the factory right after the start";
    EXPECT_TRUE(Sent("tutorial:newbietutorial"));
    EXPECT_FALSE(Active(panel->Stack));
    panel->SetMoney(100);  // 400: above the order tutorial's 350
    EXPECT_EQ(Running(), "first");
    EXPECT_TRUE(player().ShowOrderTutorial);
    // The first start's own finish: the panel closes, the hidden widgets come back.
    TutorialPanel* p = UIRoot::Inst->Get<TutorialPanel>();
    // Copied out first, because the call closes the panel that holds the original function.
    std::function<void()> finish = p->finishCb;
    finish();
    engine->Tick(kFrame);
    EXPECT_EQ(Running(), "");
    EXPECT_TRUE(Active(panel->Stack));
    EXPECT_TRUE(Active(panel->Speed));
    EXPECT_TRUE(Active(panel->RankingListTra));
    // One coin is enough to ask again: the balance is 401, above 350, and nothing runs any more.
    // Home is not done either, but 401 does not start it.
    panel->SetMoney(1);
    EXPECT_EQ(Running(), "order");
    EXPECT_TRUE(Active(panel->OrderBtn));
    EXPECT_TRUE(Active(panel->NewItemBtn));
    EXPECT_FALSE(player().IsFristOrder) << "the first order was made";
}

TEST_F(TutorialTriggers, TheHomeTutorialWaitsForTheBareMainScreen) {
    BootWith(false);
    UIRoot::Inst->Add<OrderPanel>();
    engine->Tick(kFrame);
    panel->SetMoney(300);
    ASSERT_EQ(Running(), "home");
    TutorialPanel* p = UIRoot::Inst->Get<TutorialPanel>();
    engine->Tick(kFrame);
    EXPECT_FALSE(p->HandShown()) << "no hand while another panel is open";
    // The flag falls when the guide really begins, not when the tutorial is started. During the
    // wait the save still says that it is due.
    EXPECT_TRUE(player().ShowHomeTutorial) << "not yet";
    EXPECT_FALSE(Sent("tutorial:homeguide"));
    UIRoot::Inst->Close<OrderPanel>();
    engine->Tick(kFrame);
    engine->Tick(kFrame);
    EXPECT_FALSE(player().ShowHomeTutorial);
    EXPECT_TRUE(Sent("tutorial:homeguide"));
    EXPECT_EQ(p->Target(), panel->HomeBtn->gameObject());
    EXPECT_TRUE(p->HandShown());
}

// A save from before the tutorials: a gear already on the board, every flag still set. The world
// starts without the first-start tutorial and with its widgets shown.
TEST_F(TutorialTriggers, AnOldSaveWithAGearSkipsTheFirstStart) {
    // No flag is touched here, so the boot itself must clear the first-start flag because of the
    // gear.
    BootUI([](WorldInfo& w) {
        w.GearLvs = {1};
        w.GearPoss = {eng::Vec3(-3.45f, Const::GearH, -3.75f)};
    });
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(player().ShowNewPlayerTutorial);
    EXPECT_TRUE(player().ShowHomeTutorial) << "no home level bought yet";
    EXPECT_TRUE(Active(panel->Stack));
    EXPECT_TRUE(Active(panel->RankingListTra));
    EXPECT_FALSE(Active(panel->HomeBtn)) << "the home tutorial is still due";
}

// With --world-map and world 2 within reach, the map button waits for the home tutorial and is
// back the moment the tutorial ends (not at some later refresh).
TEST_F(TutorialTriggers, TheEndOfTheHomeTutorialBringsTheMapButtonBackWithTheWorldMapOption) {
    MapPanel::ButtonEnabled = true;
    BootUI([](WorldInfo& w) {
        DataContral::playerData->ShowNewPlayerTutorial = false;
        w.ItemIndex = 3;
        w.Money = 300;
    });
    EXPECT_FALSE(Active(panel->MapBtn)) << "the home tutorial is still due";
    panel->SetMoney(300);
    ASSERT_EQ(Running(), "home");
    TutorialPanel* p = UIRoot::Inst->Get<TutorialPanel>();
    std::function<void()> finish = p->finishCb;
    finish();
    // Checked before any further frame, so the finish callback itself has to show the button.
    EXPECT_TRUE(Active(panel->MapBtn));
    EXPECT_TRUE(Active(panel->MapRedPoint));
    // A few more frames prove that no later update hides it again.
    for (int i = 0; i < 3; ++i) engine->Tick(kFrame);
    EXPECT_TRUE(Active(panel->MapBtn));
}
