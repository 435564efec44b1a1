// The task panel on a loaded world with the main panel: rows following their slots, claiming with
// diamonds and analytics, the wake-up advertisement, the group meter and its reward.
#include <set>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/platform/ADButton.h"
#include "game/progression/AddNumTask.h"
#include "game/progression/BaseTask.h"
#include "game/progression/TaskContral.h"
#include "game/progression/TaskItemCom.h"
#include "game/progression/TaskModel.h"
#include "game/progression/TaskPanel.h"
#include "tests/game/ui/MainPanelFixture.h"

namespace {

// Runs the task panel inside a booted world and checks what the player sees and is paid. Open
// writes slot records into the save, rebuilds the world's TaskModel on them and adds the panel, so
// it comes first in a test; the helpers then reach slots through the model and rows through the
// panel, both counted from 1. Input goes in as a broadcast event or as a button press, and results
// are read from the widgets, the saved records and the analytics. Rows follow their slots through
// refresh events, so a bare change to a record does not show until one is broadcast.
class TaskPanelTest : public MainPanelWorld {
  protected:
    // Shorthand for one saved record, filled in by position: {2, 1200, 5000} is the money task at
    // 1200 of 5000, and {0, 0, 0, 321} is a slot asleep with 321 seconds left.
    struct Slot {
        int type;  // 0: sleeping
        float progress = 0;
        float target = 0;  // money task
        float sleep = 0;
    };
    // Boots the world with the slots and group meter given, the main panel and the task panel open.
    void Open(const std::vector<Slot>& slots, int group = 0, eng::AdMode ads = eng::AdMode::Watch) {
        BootUI(
            [&](WorldInfo& w) {
                w.TaskInfo.FinishTaskGroupNum = group;
                // Records already in the save are dropped, so slot n of the test is element n - 1
                // of the list.
                w.TaskInfo.TaskItems.clear();
                for (const Slot& s : slots) {
                    TaskItemInfo i;
                    i.InitDefault();
                    i.ID = s.type;
                    i.progress = s.progress;
                    i.TargetValue = s.target;
                    // An awake slot is stored as -1 and a sleeping one as its seconds left, so
                    // type alone decides the state here and sleep is ignored for an active slot.
                    i.TimeValue = s.type ? -1.f : s.sleep;
                    w.TaskInfo.TaskItems.push_back(i);
                }
                // The world's model is built at load; rebuild it on these records.
                DataContral::CurrentWorld()->TaskModel = std::make_unique<TaskModel>(w.TaskInfo, 1);
            },
            ads);
        // The controller must exist by now: it gives active slots the live task that Finish reads
        // its target from.
        ASSERT_NE(TaskContral::Inst, nullptr) << "S1 has no task controller";
        tp = UIRoot::Inst->Add<TaskPanel>();
        ASSERT_NE(tp, nullptr);
        ASSERT_EQ(tp->TaskItemComs.size(), 3u);
        engine->Tick(kFrame);
    }
    TaskModel& model() { return *DataContral::CurrentWorld()->TaskModel; }
    TaskItemModel& slot(int n) { return *model().TaskItemModels[static_cast<size_t>(n - 1)]; }
    TaskItemCom& row(int n) { return *tp->TaskItemComs[static_cast<size_t>(n - 1)]; }
    const TaskTypeData& type(int t) { return *model().GetRow(t); }
    int diamonds() { return DataContral::playerData->Diamonds; }
    // Brings the slot's task to one short of its target, then counts the last one.
    void Finish(int n, Events evt) {
        // The value is set directly and only the last step goes through the event, so the task
        // itself has to notice the end. With a target of 10, progress is put at 9 and the event
        // makes it 10. The event must be the one this slot's type counts, or CanClaim stays false.
        slot(n).SetProgress(slot(n).CurrentTask->GetTargetValue() - 1);
        EvtDispatcher::Trigger(evt);
        ASSERT_TRUE(slot(n).CanClaim());
    }
    void Claim(int n) {
        Press(row(n).ClamBtn);
        Play(1.5f);  // the diamonds fly in before they count
    }
    // Looks at each marker's own flag, so the count does not depend on whether a parent is hidden.
    int Markers() {
        int on = 0;
        eng::Transform* list = tp->FinishLishTra->transform();
        for (int i = 0; i < list->childCount(); ++i) on += list->GetChild(i)->gameObject()->activeSelf();
        return on;
    }
    // Needs the parents to be active too, and takes a null component as not shown.
    static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // The main panel's task marker (its button may be hidden by a pending tutorial).
    bool RedPoint() { return panel->TaskRedPoint && panel->TaskRedPoint->gameObject()->activeSelf(); }

    TaskPanel* tp = nullptr;
};

// Paths and fields are checked apart, because a path that exists in the template does not prove
// that the field for it was bound.
TEST_F(TaskPanelTest, TemplateHasEveryNamedPart) {
    Open({{1}, {3}, {4}});
    eng::Transform* t = tp->transform();
    for (const std::string& p : TaskPanel::NamedPaths()) EXPECT_NE(t->Find(p), nullptr) << p;
    EXPECT_TRUE(tp->RootTra && tp->TitleTxt && tp->CloseBtn && tp->ListTra && tp->RewardNumTxt &&
                tp->FinishLishTra && tp->ClamBtn && tp->ADButton && tp->ShowBtn);
    EXPECT_EQ(tp->FinishLishTra->transform()->childCount(), 4);
    EXPECT_NE(tp->ADButton->gameObject()->GetComponent<::ADButton>(), nullptr);
    EXPECT_EQ(tp->RewardNumTxt->text, "x15");
    for (int n = 1; n <= 3; ++n) {
        TaskItemCom& r = row(n);
        for (const std::string& p : TaskPanel::RowPaths()) EXPECT_NE(r.transform()->Find(p), nullptr) << p;
        EXPECT_TRUE(r.InfoTxt && r.TimeRootImg && r.DiamondsImg && r.ClamBtn && r.ADButton && r.ProgressImg &&
                    r.TimeTxt && r.NumTxt && r.ProgressValueImg && r.ScaleTxt && r.UnFinishImg);
        EXPECT_NE(r.ADButton->gameObject()->GetComponent<::ADButton>(), nullptr);
        // Compared by address: row n must hold slot n's own model, not a copy.
        EXPECT_EQ(r.TaskItemModel, &slot(n));
    }
}

TEST_F(TaskPanelTest, RowsShowActiveTasksAndTheMoneyTaskInShortNumbers) {
    Open({{1, 2}, {2, 1200, 5000}, {3}});
    TaskItemCom& tap = row(1);
    EXPECT_EQ(tap.InfoTxt->text,
              AddNumTask::Fill(type(1).taskinfo(), AddNumTask::Num(type(1).targetvalue())));
    EXPECT_EQ(tap.ScaleTxt->text, "2/" + AddNumTask::Num(type(1).targetvalue()));
    EXPECT_FLOAT_EQ(tap.ProgressValueImg->fillAmount, 2.f / type(1).targetvalue());
    EXPECT_EQ(tap.NumTxt->text, "x" + std::to_string(type(1).rewardvalue()));
    EXPECT_FALSE(tap.ClamBtn->interactable);
    EXPECT_TRUE(Shown(tap.UnFinishImg));
    EXPECT_FALSE(Shown(tap.ADButton));
    EXPECT_FALSE(Shown(tap.TimeRootImg));
    // An awake slot stores -1, yet its hidden label must read 0 and not a negative time.
    EXPECT_EQ(tap.TimeTxt->text, "0");
    // Money is shown in thousands with two decimals: 1200 / 1000 gives 1.20K.
    EXPECT_EQ(row(2).ScaleTxt->text, "1.20K/5.00K");
    EXPECT_EQ(row(2).InfoTxt->text, AddNumTask::Fill(type(2).taskinfo(), "5.00K"));

    // Counting refreshes the row at once; finishing enables the claim and lights the marker.
    EvtDispatcher::Trigger(Events::OnClickAccelerate);
    EXPECT_EQ(tap.ScaleTxt->text, "3/" + AddNumTask::Num(type(1).targetvalue()));
    // Holds only while the loaded table's tap target is above 3, the progress reached here.
    EXPECT_FALSE(RedPoint());
    Finish(1, Events::OnClickAccelerate);
    EXPECT_TRUE(tap.ClamBtn->interactable);
    EXPECT_FALSE(Shown(tap.UnFinishImg));
    EXPECT_FLOAT_EQ(tap.ProgressValueImg->fillAmount, 1.f);
    // The marker is read after a frame, while the row above was right as soon as the event
    // returned.
    engine->Tick(kFrame);
    EXPECT_TRUE(RedPoint());
}

TEST_F(TaskPanelTest, ClaimPaysDiamondsReportsTheMissionAndPutsTheRowToSleep) {
    Open({{1}, {3}, {5}});
    int before = diamonds();
    Press(row(1).ClamBtn);  // not finished: the button does nothing
    Play(1.5f);
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(slot(1).Info->ID, 1);

    Finish(1, Events::OnClickAccelerate);
    Claim(1);
    // Exactly one reward: the early press above added nothing to this sum.
    EXPECT_EQ(diamonds(), before + type(1).rewardvalue());
    // One report for one paid claim. The last word depends on the type: type 1 gives
    // clickaccelerate, and type 5 further down gives upgradefurniture.
    EXPECT_EQ(Count("world1:mission:clickaccelerate"), 1);
    EXPECT_TRUE(slot(1).IsSleeping());
    EXPECT_EQ(model().Info->FinishTaskGroupNum, 1);
    EXPECT_EQ(Markers(), 1);

    TaskItemCom& r = row(1);
    EXPECT_EQ(r.InfoTxt->text, "?");
    EXPECT_EQ(r.NumTxt->text, "?");
    EXPECT_EQ(r.ScaleTxt->text, "?\?\?/?\?\?");
    EXPECT_EQ(r.ProgressValueImg->fillAmount, 0.f);
    EXPECT_TRUE(Shown(r.UnFinishImg));
    EXPECT_TRUE(Shown(r.ADButton));
    EXPECT_FALSE(r.ClamBtn->interactable);
    EXPECT_TRUE(Shown(r.TimeRootImg));
    // A full sleep is 500 seconds: 8 x 60 + 20. One time event later it is 499, shown as 08:19.
    EXPECT_EQ(r.TimeTxt->text, "08:20");
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(r.TimeTxt->text, "08:19");
    engine->Tick(kFrame);
    EXPECT_FALSE(RedPoint());

    r.ClamBtnCB();  // a sleeping row's claim (its button is covered and disabled) pays nothing
    Play(1.5f);
    EXPECT_EQ(diamonds(), before + type(1).rewardvalue());
    EXPECT_EQ(Count("world1:mission:clickaccelerate"), 1);

    // Each counting type reports its own word.
    Finish(3, Events::OnUpIncome);
    Claim(3);
    EXPECT_EQ(Count("world1:mission:upgradefurniture"), 1);
}

TEST_F(TaskPanelTest, RowIgnoresRefreshesOfOtherSlots) {
    Open({{1}, {3}, {4}});
    // Changes the record without a refresh, so an old 0 in the row proves that the broadcasts
    // meant for others were ignored.
    slot(3).SetProgress(1);
    EvtDispatcher::Trigger(Events::OnRefreshTaskUI, {EvtArg(2)});
    EvtDispatcher::Trigger(Events::OnRefreshTaskUI, {EvtArg(2.f)});  // not a slot number at all
    EXPECT_EQ(row(3).ScaleTxt->text, "0/" + AddNumTask::Num(type(4).targetvalue()));
    EvtDispatcher::Trigger(Events::OnRefreshTaskUI, {EvtArg(3)});
    EXPECT_EQ(row(3).ScaleTxt->text, "1/" + AddNumTask::Num(type(4).targetvalue()));
}

// The same slot is tried in both advertisement modes. After the early close even the time left
// must be unchanged, and only the watched video may draw a type and start its task.
TEST_F(TaskPanelTest, WakeUpAdvertisementGivesTheRowANewTaskOnlyWhenWatched) {
    Open({{1}, {0, 0, 0, 321}, {3}}, 0, eng::AdMode::Close);
    ASSERT_TRUE(slot(2).IsSleeping());
    EXPECT_EQ(row(2).TimeTxt->text, "05:21");
    Press(row(2).ADButton);
    WatchAd();
    EXPECT_TRUE(slot(2).IsSleeping()) << "a video closed early wakes nothing";
    EXPECT_EQ(slot(2).Info->TimeValue, 321.f);

    sdk->SetMode(eng::AdMode::Watch);
    Press(row(2).ADButton);
    WatchAd();
    ASSERT_FALSE(slot(2).IsSleeping());
    EXPECT_TRUE(Sent("world1:adsuccess:missionrefresh"));
    int t = slot(2).Info->ID;
    // The draw is random, so anything but the types held by slots 1 and 3 is accepted; an ID of 0
    // would mean that nothing was drawn.
    EXPECT_TRUE(t >= 1 && t != 1 && t != 3) << t;
    ASSERT_TRUE(slot(2).CurrentTask);
    // The woken slot's task has joined the two that ran from the start, with no scene reload.
    EXPECT_EQ(TaskContral::Inst->BaseTasks.size(), 3u);
    EXPECT_FALSE(Shown(row(2).TimeRootImg));
    EXPECT_FALSE(Shown(row(2).ADButton));
    EXPECT_EQ(row(2).InfoTxt->text, slot(2).CurrentTask->GetInfoTxt());
    EXPECT_NE(row(2).InfoTxt->text, "?");
}

// The meter starts at 3, so a single claim reaches the 4 that opens the reward. ShowBtn and the
// two reward buttons change places then, and back again after collecting.
TEST_F(TaskPanelTest, FourthClaimOffersTheGroupRewardAtOnceAndCollectingClearsTheMeter) {
    Open({{1}, {3}, {4}}, 3);
    EXPECT_EQ(Markers(), 3);
    EXPECT_FALSE(Shown(tp->ClamBtn));
    EXPECT_FALSE(Shown(tp->ADButton));
    EXPECT_TRUE(Shown(tp->ShowBtn));
    Finish(1, Events::OnClickAccelerate);
    Claim(1);
    EXPECT_EQ(Markers(), 4);
    EXPECT_TRUE(Shown(tp->ClamBtn));
    EXPECT_TRUE(Shown(tp->ADButton));
    EXPECT_FALSE(Shown(tp->ShowBtn));
    engine->Tick(kFrame);
    EXPECT_TRUE(RedPoint());

    // Taken after the claim's own diamonds have landed, so the difference below is the group
    // reward alone.
    int before = diamonds();
    Press(tp->ClamBtn);
    Play(1.5f);
    EXPECT_EQ(diamonds(), before + Const::TaskRewardNum);
    EXPECT_EQ(model().Info->FinishTaskGroupNum, 0);
    EXPECT_EQ(Markers(), 0);
    EXPECT_FALSE(Shown(tp->ClamBtn));
    EXPECT_TRUE(Shown(tp->ShowBtn));
    engine->Tick(kFrame);
    EXPECT_FALSE(RedPoint());
}

// With the meter at 4 the reward is already open, but a further claim still counts: 5 is stored
// while only four markers can light.
TEST_F(TaskPanelTest, FifthClaimAndTheDoubledGroupRewardByAdvertisement) {
    Open({{1}, {3}, {4}}, 4, eng::AdMode::Close);
    Finish(1, Events::OnClickAccelerate);
    Claim(1);
    EXPECT_EQ(model().Info->FinishTaskGroupNum, 5);
    EXPECT_EQ(Markers(), 4);

    int before = diamonds();
    Press(tp->ADButton);
    WatchAd();
    EXPECT_EQ(diamonds(), before) << "a video closed early pays nothing";
    // An early close must leave the reward collectable, so the meter keeps its 5 and the button
    // stays.
    EXPECT_EQ(model().Info->FinishTaskGroupNum, 5);
    EXPECT_TRUE(Shown(tp->ADButton));

    sdk->SetMode(eng::AdMode::Watch);
    Press(tp->ADButton);
    WatchAd();
    Play(1.5f);
    EXPECT_EQ(diamonds(), before + 2 * Const::TaskRewardNum);
    // Collecting empties the meter; it does not subtract 4 and leave 1.
    EXPECT_EQ(model().Info->FinishTaskGroupNum, 0);
    EXPECT_EQ(Markers(), 0);
    EXPECT_TRUE(Sent("world1:adsuccess:doublemission"));
}

TEST_F(TaskPanelTest, TaskButtonOpensThePanelAboveTheTopBarAndCloseHidesIt) {
    Open({{1}, {3}, {4}});
    auto* top = panel->Top->gameObject()->GetComponent<eng::Canvas>();
    ASSERT_NE(top, nullptr);
    // The top bar's canvas is at 99 while the task panel is open and returns to the main panel's
    // own layer on closing, so both ends are checked.
    EXPECT_EQ(top->sortingOrder, 99);
    Press(tp->CloseBtn);
    EXPECT_EQ(UIRoot::Inst->Get<TaskPanel>(), nullptr);
    EXPECT_EQ(top->sortingOrder, panel->GetCurrentSortLayer());
    // Every row let go of its events with the panel.
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnRefreshTaskTime), 0u);

    // Switched on by hand, since a pending tutorial may keep this button hidden.
    panel->TaskBtn->gameObject()->SetActive(true);
    Press(panel->TaskBtn);
    EXPECT_NE(UIRoot::Inst->Get<TaskPanel>(), nullptr);
}

}  // namespace

namespace {

TEST_F(TaskPanelTest, ReloadedWorldSceneRunsOneLiveTaskPerActiveSlot) {
    Open({{1}, {0, 0, 0, 100}, {3}});
    // Kept so that the loop can tell the old world from the new one; the old instance is already
    // ready and would end the wait at once.
    GameContral* first = GameContral::Inst;
    engine->LoadScene("S1");
    for (int i = 0;
         i < 200 && (GameContral::Inst == first || !GameContral::Inst || !GameContral::Inst->IsReady); ++i)
        engine->Tick(kFrame);
    ASSERT_TRUE(GameContral::Inst && GameContral::Inst->IsReady);
    ASSERT_NE(TaskContral::Inst, nullptr);
    // Two, because slot 2 sleeps and only active slots have a live task.
    EXPECT_EQ(TaskContral::Inst->BaseTasks.size(), 2u);
    // Read after the reload, so a task left from the first scene would show up as a second count
    // for the one tap.
    float before = slot(1).GetProgress();
    EvtDispatcher::Trigger(Events::OnClickAccelerate);
    EXPECT_EQ(slot(1).GetProgress(), before + 1) << "each tap counts once";
    // The order task in slot 3 is the one listener expected.
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnOrderFinish), 1u);
}

}  // namespace
