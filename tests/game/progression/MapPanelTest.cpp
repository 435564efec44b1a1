// The world map on a loaded world: what each card shows, the main panel's map button and its red
// point, unlocking and switching with every step of the switch, and the leaving board never
// writing into the next world's record.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/LoadPanel.h"
#include "game/core/ToolManager.h"
#include "game/machines/CuttingMachine.h"
#include "game/machines/SmashMachine.h"
#include "game/progression/BuffActions.h"
#include "game/progression/BuffMgr.h"
#include "game/progression/MapPanel.h"
#include "game/progression/TaskContral.h"
#include "game/progression/WorldItemCom.h"
#include "tests/game/ui/MainPanelFixture.h"

namespace {

class WorldMap : public MainPanelWorld {
  protected:
    // The button flag and the boost manager are static, so both would carry over into the next
    // test; they are reset before the base class takes the world down.
    void TearDown() override {
        MapPanel::ButtonEnabled = false;
        BuffMgr::Inst().Init();
        MainPanelWorld::TearDown();
    }
    MapPanel* OpenMap() {
        MapPanel* map = UIRoot::Inst->Add<MapPanel>();
        // ASSERT cannot be used in a function that returns a value, and a failed EXPECT does not
        // stop it, so the null case is guarded by hand.
        EXPECT_NE(map, nullptr);
        if (map) {
            EXPECT_EQ(map->WorldItemComs.size(), 2u);
        }
        return map;
    }
    WorldItemCom& Card(MapPanel* map, int i) { return *map->WorldItemComs.at(static_cast<size_t>(i)); }
    // Takes a world id, counted from 1, while Card takes a list index from 0: world 2 is Record(2)
    // but Card(map, 1).
    WorldInfo& Record(int world) {
        return DataContral::playerData->WorldInfos.at(static_cast<size_t>(world - 1));
    }
    // Gives the factory power, so that its earning speed rises above 0: a level 2 gear goes beside
    // the default one, 0.05 closer along z than Radius + 0.455. A failed assertion ends only this
    // helper; the calling test goes on.
    void PowerUp() {
        eng::Vec3 d = gc().DefaultGear->transform()->position();
        Place(2, d.x, d.z - (gc().DefaultGear->Radius + 0.455f - 0.05f));
        ASSERT_GT(gc().BasePower, 0.f);
    }
    // Reads the first child of Icons, so it depends on the order of the children in the card.
    static bool Lock(const WorldItemCom& c) { return Active(c.Icons->GetChild(0)); }
};

TEST_F(WorldMap, ANewGameShowsWorldOneCurrentWithItsLiveSpeedAndWorldTwoLockedAndShut) {
    BootUI();
    PowerUp();
    MapPanel* map = OpenMap();
    WorldItemCom& one = Card(map, 0);
    WorldItemCom& two = Card(map, 1);
    EXPECT_TRUE(Active(one.Select));
    EXPECT_FALSE(Lock(one));
    ASSERT_TRUE(Active(one.EarnSpeed));
    EXPECT_GT(gc().EarningSpeed(), 0.f);
    EXPECT_EQ(one.EarnSpeed->text, "$" + UIRoot::GetNumStr(gc().EarningSpeed(), 0) + "/min");
    EXPECT_TRUE(Active(one.Progress));
    EXPECT_FLOAT_EQ(one.ProgressValue->fillAmount, 1.f / 8.f);
    EXPECT_FALSE(Active(one.UnLock));
    EXPECT_FALSE(Active(one.NeedIcons));

    EXPECT_FALSE(Active(two.Select));
    EXPECT_TRUE(Lock(two));
    EXPECT_TRUE(Active(two.NeedIcons));
    ASSERT_TRUE(Active(two.UnLock));
    // The button of a locked world is visible but takes no press, so its state has to be read from
    // interactable and not from Active.
    EXPECT_FALSE(two.UnLock->interactable);
    EXPECT_FALSE(Active(two.EarnSpeed));
    EXPECT_FALSE(Active(two.Progress));

    // Neither the shut unlock button, the locked card nor the current card goes anywhere.
    Press(two.UnLock);
    Press(&two);
    Press(&one);
    Play(0.5f);
    EXPECT_EQ(engine->sceneName(), "S1");
    EXPECT_EQ(DataContral::playerData->CurrentWorldId, 1);
    EXPECT_FALSE(Record(2).IsUnlock);
    // The same panel object is still open, so none of the three presses closed or rebuilt it.
    EXPECT_EQ(UIRoot::Inst->Get<MapPanel>(), map);
    Press(map->CloseBtn);
    EXPECT_EQ(UIRoot::Inst->Get<MapPanel>(), nullptr);
}

TEST_F(WorldMap, TheMapButtonShowsOnlyWithTheLaunchOptionAndItsRedPointWhileWorldTwoCanBeUnlocked) {
    // redPoint is the point's own active flag, which is set whether or not the button is shown. In
    // the first case it is on under a hidden button, so the player sees nothing.
    struct Case {
        bool option;
        int itemIndex;
        bool worldTwoOpen;
        bool button, redPoint;
    };
    // Item indexes 2 and 3 sit on either side of the unlock condition: the point needs index 3 and
    // a world 2 that is still closed.
    for (const Case& c : {Case{false, 3, false, false, true}, Case{false, 2, true, false, false},
                          Case{true, 2, false, false, false}, Case{true, 3, false, true, true},
                          Case{true, 2, true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "option " << c.option << ", item index " << c.itemIndex
                                          << ", world 2 open " << c.worldTwoOpen);
        MapPanel::ButtonEnabled = c.option;
        BootUI([&](WorldInfo& w) {
            w.ItemIndex = c.itemIndex;
            Record(2).IsUnlock = c.worldTwoOpen;
        });
        EXPECT_EQ(Active(panel->MapBtn), c.button);
        EXPECT_EQ(Active(panel->MapRedPoint), c.redPoint && c.button);
        EXPECT_EQ(panel->MapRedPoint->gameObject()->activeSelf(), c.redPoint);
        if (c.button) {
            Press(panel->MapBtn);
            EXPECT_NE(UIRoot::Inst->Get<MapPanel>(), nullptr);
        }
    }
}

TEST_F(WorldMap, UnlockingWorldTwoEndsBoostsActionsTasksAndPilesThenEntersItsFactory) {
    BootUI([](WorldInfo& w) {
        w.ItemIndex = 3;
        w.MoneyPileNum = 5;
    });
    PowerUp();
    Play(0.5f);
    ASSERT_EQ(gc().MoneyPiles.size(), 5u);
    ASSERT_NE(TaskContral::Inst, nullptr);
    ASSERT_FALSE(TaskContral::Inst->BaseTasks.empty());
    BuffMgr::Inst().AddBuff(BuffActions::NewClickBuff());
    BuffMgr::Inst().AddBuff(BuffActions::NewDoubleBuff());
    bool late = false;
    // Due in 3 s. After the press the test plays one tick, 1.5 s and 2 s, about 3.5 s in all, so
    // an action left running would have set late by the end.
    ToolManager::inst()->DoAction(3.f, [&] { late = true; });
    const float speedOne = gc().EarningSpeed();
    ASSERT_GT(speedOne, 0.f);

    MapPanel* map = OpenMap();
    WorldItemCom& two = Card(map, 1);
    ASSERT_TRUE(two.UnLock->interactable);
    two.UnLock->onClick.Invoke();  // the press, without a frame: the steps before the scene swap
    EXPECT_TRUE(BuffMgr::Inst().allbuffs.empty());
    EXPECT_TRUE(TaskContral::Inst->BaseTasks.empty());
    EXPECT_TRUE(gc().MoneyPiles.empty());
    EXPECT_EQ(Record(1).MoneyPileNum, 5) << "releasing piles keeps their count";
    EXPECT_EQ(UIRoot::Inst->Get<MainPanel>(), nullptr);
    EXPECT_EQ(UIRoot::Inst->Get<MapPanel>(), nullptr);
    EXPECT_NE(UIRoot::Inst->Get<LoadPanel>(), nullptr);
    // From here until the swap the current id is 2 while world 1's board is still alive. A save
    // that looks up the current record in between would land in world 2.
    EXPECT_EQ(DataContral::playerData->CurrentWorldId, 2);
    EXPECT_TRUE(Record(2).IsUnlock);
    EXPECT_TRUE(Sent("world2:map_unlock_2"));
    // The load is only requested at this point; the tick below carries it out.
    EXPECT_TRUE(engine->scenePending());

    // A clock tick before the swap: the leaving board writes nothing into world 2's record.
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_TRUE(Record(2).GearPoss.empty());
    engine->Tick(kFrame);
    EXPECT_EQ(engine->sceneName(), "S2");
    // Checked again because the old board goes away during that tick, another moment at which it
    // could write.
    EXPECT_TRUE(Record(2).GearPoss.empty());
    EXPECT_FLOAT_EQ(Record(1).EarningSpeed, speedOne) << "world 1 keeps its own last figure";
    EXPECT_FLOAT_EQ(Record(2).EarningSpeed, 0.f);
    EXPECT_EQ(Record(1).GearLvs, std::vector<int>{2});

    Play(1.5f);
    ASSERT_NE(GameContral::Inst, nullptr);
    EXPECT_TRUE(gc().IsReady);
    // The machine's class tells which factory was built: SmashMachine in world 2, CuttingMachine
    // in world 1, as the next test checks on the way back.
    EXPECT_NE(dynamic_cast<SmashMachine*>(gc().Machine), nullptr);
    EXPECT_NE(UIRoot::Inst->Get<MainPanel>(), nullptr);
    EXPECT_TRUE(BuffMgr::Inst().allbuffs.empty()) << "boosts do not carry over";
    Play(2.f);
    EXPECT_FALSE(late) << "the delayed action was cancelled";
    EXPECT_EQ(Count("world2:map_unlock_2"), 1);
}

TEST_F(WorldMap, FromWorldTwoTheMapShowsBothOpenAndTheOtherCardGoesBack) {
    worldId = 2;
    BootUI();
    // Written before the map opens, since world 1's board is not running and its card can only
    // show what the record holds.
    Record(1).EarningSpeed = 1234;
    MapPanel* map = OpenMap();
    WorldItemCom& one = Card(map, 0);
    WorldItemCom& two = Card(map, 1);
    EXPECT_TRUE(Active(two.Select));
    EXPECT_FALSE(Active(one.Select));
    EXPECT_FALSE(Lock(one));
    EXPECT_FALSE(Lock(two));
    EXPECT_FALSE(Active(one.UnLock));
    EXPECT_EQ(one.EarnSpeed->text, "$" + UIRoot::GetNumStr(1234, 0) + "/min") << "the saved figure";
    EXPECT_EQ(two.EarnSpeed->text, "$0/min") << "the live figure of the unpowered board";

    Press(&one);
    Play(1.5f);
    EXPECT_EQ(engine->sceneName(), "S1");
    EXPECT_EQ(DataContral::playerData->CurrentWorldId, 1);
    ASSERT_NE(GameContral::Inst, nullptr);
    EXPECT_NE(dynamic_cast<CuttingMachine*>(gc().Machine), nullptr);
}

}  // namespace
