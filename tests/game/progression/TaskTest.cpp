// Missions: slots and their types, the live tasks counting their events, claims, sleep and
// waking, offline time, the group meter, scene reloads and saves the table no longer matches.
#include "engine/services/Random.h"
#include "game/progression/AddMoneyTask.h"
#include "game/progression/AddNumTask.h"
#include "tests/game/progression/TaskFixture.h"

namespace {

// Checks the slot records, the controller and the live tasks on small exact tables, without a
// panel. A test builds records, mostly starts a controller, then fires events or ticks and reads
// the records back. TimeValue is -1 while a slot holds a task and the seconds left while it
// sleeps. The controller makes a live task for each awake slot; a finished one leaves the
// controller but stays with its slot until the claim, which puts the slot to sleep and moves the
// group meter on. Types are drawn when the model is built or a slot wakes, so drawn types are
// checked against what is free, not against a fixed number.
TEST_F(TaskFixture, EveryWorldStartsWithThreeDistinctTypesFromTheTable) {
    // Several draws, so a lucky seed cannot hide a duplicate.
    for (uint32_t seed : {1u, 2u, 3u, 77u, 20261222u}) {
        // Seeded before Build, because the types are drawn while the player model is being built.
        eng::Random::Of(nullptr).Seed(seed);
        Build();
        for (int w = 1; w <= 2; ++w) {
            std::vector<int> types = ActiveTypes(w);
            ASSERT_EQ(types.size(), 3u) << "seed " << seed << " world " << w;
            EXPECT_EQ(std::set<int>(types.begin(), types.end()).size(), 3u) << "seed " << seed;
            for (int t : types) EXPECT_TRUE(t >= 1 && t <= 6) << t;
            // Both lists are sorted before comparing, so the order in which types were taken does
            // not matter.
            std::vector<int> owned = tasks(w).OwnedType;
            std::sort(owned.begin(), owned.end());
            std::sort(types.begin(), types.end());
            EXPECT_EQ(owned, types);
            // Build hands world 1 an empty list, so these three records were put into the save by
            // the model.
            EXPECT_EQ(tasks(w).Info->TaskItems.size(), 3u);
        }
    }
}

// Each case runs the same steps on slot 2. The money task has no case, as it counts an amount and
// not the number of events.
TEST_F(TaskFixture, EachCountingTypeCountsItsOwnEventUpToItsTarget) {
    struct Case {
        int type;
        Events evt;
        int target;
    };
    const Case cases[] = {{1, Events::OnClickAccelerate, 3},
                          {3, Events::OnOrderFinish, 2},
                          {4, Events::OnFinishRewardVideo, 2},
                          {5, Events::OnUpIncome, 2},
                          {6, Events::OnUpSpeed, 2}};
    const Events all[] = {Events::OnClickAccelerate, Events::OnOrderFinish, Events::OnFinishRewardVideo,
                          Events::OnUpIncome, Events::OnUpSpeed};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The type under test in slot 2, the money task and a type that is never fired elsewhere.
        int other = c.type == 6 ? 5 : 6;
        // The filler is type 6, or 5 when 6 itself is under test, so that no type is held twice.
        Build({Active(2), Active(c.type), Active(other)});
        TaskContral& tc = StartController();
        ASSERT_EQ(tc.BaseTasks.size(), 3u);
        std::map<int, int>& finished = Count(Events::OnTaskFinish);
        std::map<int, int>& refreshed = Count(Events::OnRefreshTaskUI);
        // Other events leave it alone.
        for (Events e : all)
            if (e != c.evt && e != (other == 5 ? Events::OnUpIncome : Events::OnUpSpeed)) Fire(e);
        // The other counting events, apart from the filler's own, have each been fired once by
        // now.
        EXPECT_EQ(rec(2).progress, 0.f);

        // Stops one short: with a target of 3, two events give progress 2 and two refreshes for
        // slot 2.
        Fire(c.evt, c.target - 1);
        EXPECT_EQ(rec(2).progress, c.target - 1);
        EXPECT_FALSE(rec(2).isFinish);
        EXPECT_EQ(refreshed[2], c.target - 1);
        EXPECT_FALSE(tasks().CanReward());

        Fire(c.evt);
        EXPECT_TRUE(rec(2).isFinish);
        EXPECT_EQ(finished[2], 1);
        EXPECT_EQ(tc.BaseTasks.size(), 2u) << "a finished task is released";
        ASSERT_TRUE(slot(2).CurrentTask) << "the slot keeps it until the claim";
        EXPECT_TRUE(slot(2).CurrentTask->IsFinish());
        EXPECT_TRUE(DataContral::Player->WorldModels[0]->CanRewardTask());

        // For type 1 this makes six taps in all, and progress must stay at 3.
        Fire(c.evt, 3);
        EXPECT_EQ(rec(2).progress, c.target) << "a finished task counts no more";
        EXPECT_EQ(finished[2], 1);
        DestroyController();
        // The lambdas made by Count hold references into counts, so no event may fire between this
        // line and the removal of the listeners.
        counts.clear();
        EvtDispatcher::RemoveAllListener();
    }
}

TEST_F(TaskFixture, TaskTextsAndCounts) {
    Build({Active(1, 1), Active(2, 1200, 5000), Active(3)});
    StartController();
    BaseTask& tap = *slot(1).CurrentTask;
    EXPECT_EQ(tap.GetInfoTxt(), "Tap 3 times");
    EXPECT_EQ(tap.GetPercentage(), "1/3");
    EXPECT_FLOAT_EQ(tap.GetProgress(), 1.f / 3.f);
    EXPECT_EQ(tap.RewardNum(), 5.f);
    BaseTask& money = *slot(2).CurrentTask;
    // The text uses the target stored in the slot, 5000, and not the 200 in the table.
    EXPECT_EQ(money.GetInfoTxt(), "Earn $5.00K");
    EXPECT_EQ(money.GetPercentage(), "1.20K/5.00K");
    // A fraction is printed only where there is one: 2.5 keeps it, 10 has no decimals.
    EXPECT_EQ(AddNumTask::Num(2.5f), "2.5");
    EXPECT_EQ(AddNumTask::Num(10.f), "10");
    // Each question mark is filled, not just the first.
    EXPECT_EQ(AddNumTask::Fill("? of ?", "7"), "7 of 7");
}

TEST_F(TaskFixture, MoneyTaskTargetIsFixedOnceAndOnlyEarningsCount) {
    // No income: the floor of 200.
    Build({Active(2), Active(1), Active(3)});
    StartController();
    // With no income, income times reward would give 0, a target reached before anything is
    // earned.
    EXPECT_EQ(rec(1).TargetValue, AddMoneyTask::MinTarget);

    // 100 a minute and reward 5: 500, kept when the world scene starts again with more income.
    Build({Active(2), Active(1), Active(3)}, SixTypes(),
          [](PlayerInfo& p) { p.WorldInfos[0].EarningSpeed = 100; });
    StartController();
    EXPECT_EQ(rec(1).TargetValue, 500.f);
    Money(120.f);
    Money(-80.f);  // spending neither counts nor undoes
    EXPECT_EQ(rec(1).progress, 120.f);
    // A target worked out again would now be 1000 x 5 = 5000, so finding 500 after the restart
    // proves that the stored one is used.
    DataContral::CurrentWorldInfo()->EarningSpeed = 1000;
    StartController();
    EXPECT_EQ(rec(1).TargetValue, 500.f);
    EXPECT_EQ(slot(1).CurrentTask->GetTargetValue(), 500.f);
    // 120 + 379 = 499 is one short, and the next 1 reaches 500. The 120 was earned before the
    // restart, so progress has to survive it.
    Money(379.f);
    EXPECT_FALSE(rec(1).isFinish);
    Money(1.f);
    EXPECT_TRUE(rec(1).isFinish);
    EXPECT_EQ(rec(1).progress, 500.f);
}

TEST_F(TaskFixture, SavedProgressAtTheTargetFinishesOnStart) {
    // Slot 2 is past its target, 250 of 200, so reaching the end cannot be a test for equality.
    Build({Active(1, 3), Active(2, 250, 200), Active(3, 1)});
    // Subscribed before the controller starts, because the finish is broadcast during that start.
    std::map<int, int>& finished = Count(Events::OnTaskFinish);
    TaskContral& tc = StartController();
    EXPECT_TRUE(rec(1).isFinish);
    EXPECT_TRUE(rec(2).isFinish);
    EXPECT_FALSE(rec(3).isFinish);
    EXPECT_EQ(finished[1], 1);
    EXPECT_EQ(finished[2], 1);
    EXPECT_EQ(tc.BaseTasks.size(), 1u);
}

TEST_F(TaskFixture, ClaimSleepsTheSlotFreesItsTypeAndFillsTheMeter) {
    Build({Active(1, 2), Active(3), Active(4)});
    StartController();
    // Read under key 0, which Count uses for a broadcast without a slot number.
    std::map<int, int>& rewarded = Count(Events::OnTaskGetReward);

    slot(1).SetGotReward();  // not finished yet: nothing happens
    EXPECT_EQ(rec(1).ID, 1);
    EXPECT_EQ(tasks().Info->FinishTaskGroupNum, 0);
    EXPECT_EQ(rewarded[0], 0);

    // Progress was saved as 2 of 3, so one tap is enough.
    Fire(Events::OnClickAccelerate);
    ASSERT_TRUE(slot(1).CanClaim());
    slot(1).SetGotReward();
    EXPECT_EQ(rec(1).ID, 0);
    EXPECT_EQ(rec(1).TimeValue, Const::TaskSleepTime);
    EXPECT_EQ(rec(1).progress, 0.f);
    EXPECT_FALSE(rec(1).isFinish);
    EXPECT_FALSE(slot(1).CurrentTask);
    EXPECT_TRUE(slot(1).IsSleeping());
    // Once off this list, the type is free for a later draw.
    EXPECT_EQ(std::count(tasks().OwnedType.begin(), tasks().OwnedType.end(), 1), 0);
    EXPECT_EQ(tasks().Info->FinishTaskGroupNum, 1);
    EXPECT_EQ(rewarded[0], 1);
    EXPECT_FALSE(tasks().CanReward());

    slot(1).SetGotReward();  // a second claim of the same slot pays nothing more
    EXPECT_EQ(tasks().Info->FinishTaskGroupNum, 1);
    EXPECT_EQ(rec(1).TimeValue, Const::TaskSleepTime);
}

TEST_F(TaskFixture, SleepEndsBelowZeroWithANewFreeTypeThatCountsAtOnce) {
    Build({Sleeping(3), Active(3), Active(4)});
    TaskContral& tc = StartController();
    EXPECT_EQ(tc.BaseTasks.size(), 2u);
    // A sleep of 3 needs four ticks: three bring it to 0 and the fourth takes it below, which
    // wakes the slot.
    Tick(3);
    EXPECT_EQ(rec(1).TimeValue, 0.f) << "a timer at exactly 0 ends at the next tick";
    EXPECT_EQ(rec(1).ID, 0);
    Tick();
    ASSERT_EQ(rec(1).TimeValue, -1.f);
    // Types 3 and 4 are held by the other slots, which leaves 1, 2, 5 and 6.
    int type = rec(1).ID;
    EXPECT_TRUE(type >= 1 && type <= 6 && type != 3 && type != 4) << type;
    ASSERT_TRUE(slot(1).CurrentTask);
    EXPECT_EQ(tc.BaseTasks.size(), 3u);
    Tick(600);  // an awake slot's timer stands still
    EXPECT_EQ(rec(1).TimeValue, -1.f);
    EXPECT_EQ(rec(1).ID, type);
}

TEST_F(TaskFixture, SleepTimerRunsOnlyForTheCurrentWorld) {
    Build({Sleeping(400), Active(1), Active(2)}, SixTypes(), [](PlayerInfo& p) {
        p.WorldInfos[1].TaskInfo.TaskItems = {Sleeping(100), Active(1), Active(2)};
    });
    // No controller runs in this test: the slot models count the time themselves.
    Tick(10);
    EXPECT_EQ(rec(1, 1).TimeValue, 390.f);
    EXPECT_EQ(rec(1, 2).TimeValue, 100.f);
    // Changing the id is enough, with no rebuild, so the current world has to be looked up at each
    // tick.
    DataContral::playerData->CurrentWorldId = 2;
    Tick(10);
    EXPECT_EQ(rec(1, 1).TimeValue, 390.f);
    EXPECT_EQ(rec(1, 2).TimeValue, 90.f);
}

TEST_F(TaskFixture, SlotWakingWithoutAWorldSceneGetsItsTaskWhenTheSceneStarts) {
    Build({Sleeping(1), Active(3), Active(4)});
    // The first tick gives 0 and the second wakes the slot. It gets a type, but with no controller
    // there is nobody to make its live task.
    Tick(2);
    ASSERT_EQ(rec(1).TimeValue, -1.f);
    EXPECT_FALSE(slot(1).CurrentTask);
    TaskContral& tc = StartController();
    EXPECT_EQ(tc.BaseTasks.size(), 3u);
    EXPECT_TRUE(slot(1).CurrentTask);
}

TEST_F(TaskFixture, OfflineTimeAdvancesSleepingSlots) {
    Build({Sleeping(300), Sleeping(500), Active(4)});
    StartController();
    tasks().SetOfflineTime(-3600);  // a clock set back changes nothing
    EXPECT_EQ(rec(1).TimeValue, 300.f);
    // 300 seconds bring slot 1 to exactly 0, which is not yet awake, and slot 2 from 500 to 200.
    tasks().SetOfflineTime(300);
    EXPECT_EQ(rec(1).TimeValue, 0.f);
    EXPECT_EQ(rec(2).TimeValue, 200.f);
    // Both slots go below zero in one call, so the second draw must already see the type taken by
    // the first.
    tasks().SetOfflineTime(600);
    EXPECT_EQ(rec(1).TimeValue, -1.f);
    EXPECT_EQ(rec(2).TimeValue, -1.f);
    EXPECT_EQ(rec(3).TimeValue, -1.f);
    std::vector<int> types = ActiveTypes();
    EXPECT_EQ(std::set<int>(types.begin(), types.end()).size(), 3u);
    EXPECT_TRUE(slot(1).CurrentTask && slot(2).CurrentTask);
}

TEST_F(TaskFixture, ThreeHoursAwayWakesEverySleepingSlot) {
    Build({Sleeping(500), Sleeping(500), Sleeping(12)});
    TaskContral& tc = StartController();
    EXPECT_TRUE(tc.BaseTasks.empty());
    // 10800 seconds is far beyond the longest sleep here, 500. All three slots draw in this one
    // call and must still end up with different types.
    tasks().SetOfflineTime(3 * 3600);
    std::vector<int> types = ActiveTypes();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(std::set<int>(types.begin(), types.end()).size(), 3u);
    EXPECT_EQ(tc.BaseTasks.size(), 3u);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(slot(n).IsSleeping());
}

TEST_F(TaskFixture, FourthClaimOpensTheGroupRewardAndCollectingResetsTheMeter) {
    // Saved at their targets, the three tasks finish when the controller starts, so they can be
    // claimed without any event.
    Build({Active(1, 3), Active(3, 2), Active(4, 2)});
    StartController();
    WorldModel& world = *DataContral::Player->WorldModels[0];
    std::map<int, int>& rewarded = Count(Events::OnTaskGetReward);
    // Claims 1 to 3, then wake slot 1 and finish its new task for the fourth and fifth claims.
    for (int n = 1; n <= 3; ++n) slot(n).SetGotReward();
    EXPECT_EQ(tasks().Info->FinishTaskGroupNum, 3);
    EXPECT_FALSE(tasks().CanGetGroupReward());
    EXPECT_FALSE(world.CanRewardTask());
    for (int claim = 4; claim <= 5; ++claim) {
        // Wakes the slot without waiting and draws a random type; the running controller gives it
        // a live task at once.
        slot(1).EndSleep();
        ASSERT_TRUE(slot(1).CurrentTask);
        rec(1).progress = 1e9f;
        rec(1).TargetValue = 1;  // whatever type it drew, it is now reached at the next count
        // As the type is not known, the event of each type is sent. The money event goes out once
        // without an amount and once with 1.
        Fire(Events::OnClickAccelerate);
        Fire(Events::OnMoneyChange);
        Money(1.f);
        Fire(Events::OnOrderFinish);
        Fire(Events::OnFinishRewardVideo);
        Fire(Events::OnUpIncome);
        Fire(Events::OnUpSpeed);
        ASSERT_TRUE(slot(1).CanClaim()) << "type " << rec(1).ID;
        slot(1).SetGotReward();
        EXPECT_EQ(tasks().Info->FinishTaskGroupNum, claim);
        EXPECT_TRUE(tasks().CanGetGroupReward());
        EXPECT_TRUE(world.CanRewardTask());
    }
    EXPECT_EQ(rewarded[0], 5);
    for (bool isAD : {false, true}) {
        // Set again for each round, because the first collection has emptied the meter.
        tasks().Info->FinishTaskGroupNum = 5;
        tasks().GetReward(isAD, {0, 0, 0});
        EXPECT_EQ(tasks().Info->FinishTaskGroupNum, 0) << "claims past the fourth are not carried over";
        EXPECT_FALSE(world.CanRewardTask());
    }
    // Five claims and two group collections: both kinds broadcast the same event.
    EXPECT_EQ(rewarded[0], 7);
}

TEST_F(TaskFixture, ReloadingTheWorldSceneKeepsOneLiveTaskPerSlot) {
    Build({Active(1), Active(3), Active(4)});
    TaskContral* tc = &StartController();
    tc->Init();  // started twice: still one live task per slot
    EXPECT_EQ(tc->BaseTasks.size(), 3u);
    Fire(Events::OnClickAccelerate);
    EXPECT_EQ(rec(1).progress, 1.f);

    // The way home: the tasks are released, the scene goes.
    tc->CleanAllTask();
    Fire(Events::OnClickAccelerate);
    EXPECT_EQ(rec(1).progress, 1.f) << "released tasks count nothing";
    DestroyController();

    // Back: a new scene's controller.
    tc = &StartController();
    EXPECT_EQ(tc->BaseTasks.size(), 3u);
    Fire(Events::OnClickAccelerate);
    // The 1 from before plus this tap: the record carried the progress over, and just one task
    // counted.
    EXPECT_EQ(rec(1).progress, 2.f);

    // A scene left without releasing its tasks first still stops them counting.
    DestroyController();
    // The pointer must be cleared with the object, or slots could reach a controller that is gone.
    EXPECT_EQ(TaskContral::Inst, nullptr);
    Fire(Events::OnClickAccelerate);
    EXPECT_EQ(rec(1).progress, 2.f);
    tc = &StartController();
    Fire(Events::OnClickAccelerate);
    EXPECT_EQ(rec(1).progress, 3.f);
    // Three controllers have been started by now, and the only listener left is the order task in
    // slot 2.
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnOrderFinish), 1u);
}

TEST_F(TaskFixture, TypeWithoutAClassNeverFinishes) {
    std::vector<Row> rows = SixTypes();
    rows.push_back({7, "Upgrade the speed ? times", 1, 5});
    // Type 7 is in the table but has no task class. Its saved 50 against a target of 1 would
    // finish a counting task at the start.
    Build({Active(7, 50), Active(1), Active(2)}, rows);
    TaskContral& tc = StartController();
    ASSERT_TRUE(slot(1).CurrentTask);
    BaseTask& t = *slot(1).CurrentTask;
    EXPECT_FALSE(t.IsFinish());
    EXPECT_EQ(t.TarGetEvt, Events::None);
    EXPECT_EQ(t.GetPercentage(), "0/0");
    // None is the very event this task names as its own, and firing it must still count nothing.
    Fire(Events::None, 3);
    EXPECT_FALSE(rec(1).isFinish);
    EXPECT_EQ(tc.BaseTasks.size(), 3u);
    // A label exists for type 7 although no class does; a type beyond the labels gives an empty
    // text.
    EXPECT_STREQ(TaskContral::ClaimLabel(7), "upgradespeed");
    EXPECT_STREQ(TaskContral::ClaimLabel(8), "");
}

TEST_F(TaskFixture, SavedTypeOutsideTheTableIsDrawnAgain) {
    // Saves from a longer table: one slot with a type this table lacks, one sleeping normally.
    Build({Active(9, 4), Active(1), Sleeping(20)});
    // Already drawn again while the model was built, before any controller exists.
    EXPECT_EQ(rec(1).TimeValue, -1.f);
    // Slot 2 holds type 1, so 2 to 6 are left. The saved progress of 4 goes with the old type.
    EXPECT_TRUE(rec(1).ID >= 2 && rec(1).ID <= 6) << rec(1).ID;
    EXPECT_EQ(rec(1).progress, 0.f);
    EXPECT_EQ(std::count(tasks().OwnedType.begin(), tasks().OwnedType.end(), 9), 0);
    TaskContral& tc = StartController();
    EXPECT_EQ(tc.BaseTasks.size(), 2u);
    // And a controller asked for such a type directly gives a task that cannot finish.
    std::shared_ptr<BaseTask> odd = tc.CreateNewTaskById(9);
    // An id of 0 marks a row that was not found; asking for type 0 or a negative one gives the
    // same.
    EXPECT_EQ(odd->taskTypeData.id(), 0);
    EXPECT_FALSE(odd->IsFinish());
    EXPECT_EQ(tc.GetTaskTypeDataById(0).id(), 0);
    EXPECT_EQ(tc.GetTaskTypeDataById(-4).id(), 0);
}

TEST_F(TaskFixture, TableShorterThanTheSlotsDoesNotHang) {
    // One type for three slots: a draw that retried until it found a free type would never return.
    Build({}, {{1, "Tap ? times", 3, 5}});
    EXPECT_EQ(ActiveTypes(), std::vector<int>{1});
    EXPECT_EQ(rec(2).TimeValue, 0.f) << "a slot without a free type stays fresh";
    EXPECT_EQ(rec(3).TimeValue, 0.f);

    // Waking with no free type leaves the slot fresh too, not holding a phantom task.
    Build({Active(1), Sleeping(5), Active(9)}, {{1, "Tap ? times", 3, 5}});
    EXPECT_EQ(rec(3).TimeValue, 0.f);
    TaskContral& tc = StartController();
    // Slot 1 holds the only type, so the slot keeps ID 0 and gets time 0, not the -1 of an awake
    // slot.
    slot(2).EndSleep();
    EXPECT_EQ(rec(2).ID, 0);
    EXPECT_EQ(rec(2).TimeValue, 0.f);
    EXPECT_FALSE(slot(2).IsSleeping());
    EXPECT_FALSE(slot(2).CurrentTask);
    EXPECT_EQ(tc.BaseTasks.size(), 1u);
}

TEST_F(TaskFixture, ShortSavedSlotListIsFilledUp) {
    Build({Active(3, 1)});
    // One saved record becomes three slots: it keeps its type and progress, and the two added ones
    // draw from the other types.
    ASSERT_EQ(tasks().TaskItemModels.size(), 3u);
    EXPECT_EQ(rec(1).ID, 3);
    EXPECT_EQ(rec(1).progress, 1.f);
    std::vector<int> types = ActiveTypes();
    EXPECT_EQ(std::set<int>(types.begin(), types.end()).size(), 3u);
}

}  // namespace
