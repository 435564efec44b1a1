// The new-item panel and its widgets, the item, machine and gear reward panels and the merge
// reward, pressed through the real UI of a booted game.
#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/floor/BaseGear.h"
#include "game/floor/WorldCanvas.h"
#include "game/machines/CutItem.h"
#include "game/machines/CuttingMachine.h"
#include "game/ui/BaseItemCom.h"
#include "game/ui/BaseMoneyItem.h"
#include "game/ui/MergeRewardPanel.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/NewGearPanel.h"
#include "game/ui/NewMachinePanel.h"
#include "game/ui/NewMoneyPanel.h"
#include "game/ui/TipPanel.h"
#include "tests/game/progression/BoostGame.h"

namespace {

// Widget names count from 1 while MoneyItemList counts from 0, so "Item2" under this path is
// MoneyItemList[1].
constexpr const char* kContent = "UIRoot/Root/MoneyPanel/Root/Scroll View/Viewport/Content/";

class UnlockPanels : public BoostGame {
  protected:
    // Returns the panel after one more frame has run, so callers read it after that frame and not
    // straight from Add.
    MoneyPanel* OpenMoneyPanel() {
        MoneyPanel* p = UIRoot::Inst->Add<MoneyPanel>();
        app->Frame();
        return p;
    }
    // Null counts as not shown. activeInHierarchy also needs the parents active, so a marker under
    // a hidden parent counts as hidden.
    static bool Shown(const eng::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
    // Widget i's state read back from its markers (0 selected .. 3 locked), -1 if inconsistent.
    static int State(const BaseMoneyItem* w) {
        // Reads the five markers together, because a state is a whole combination: coloured icons
        // belong to 0 and 1, grey ones to 2 and 3. A mix such as both icon sets on matches none of
        // the four and gives -1, which fails the vector comparison in the tests. Unlock must be
        // set, as it is dereferenced before Shown can check for null.
        bool sel = Shown(w->Select), lock = Shown(w->Lock), unlock = Shown(w->Unlock->transform());
        bool icons = Shown(w->Icons), grey = Shown(w->GreyIcons);
        if (sel && !lock && !unlock && icons && !grey) return 0;
        if (!sel && !lock && !unlock && icons && !grey) return 1;
        if (!sel && !lock && unlock && !icons && grey) return 2;
        if (!sel && lock && !unlock && !icons && grey) return 3;
        return -1;
    }
    std::vector<int> States(const MoneyPanel* p) {
        std::vector<int> s;
        for (const BaseMoneyItem* w : p->MoneyItemList) s.push_back(State(w));
        return s;
    }
    // The one shown child of t (-1: none or several).
    static int ShownChild(const eng::Transform* t) {
        // Looks at activeSelf, so the answer doesn't depend on whether t or its parents are
        // visible.
        int shown = -1;
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->activeSelf()) shown = shown < 0 ? i : -2;
        return shown < 0 ? -1 : shown;
    }
    // The cast gives null when the world's machine is of another type. The tests dereference the
    // result directly, so they need a world with a CuttingMachine.
    CuttingMachine* machine() { return dynamic_cast<CuttingMachine*>(gc().Machine); }
    // A running total, so a test compares it with a count taken earlier.
    int Reviews() { return engine().Get<eng::ReviewPrompt>()->requests(); }
    bool Sent(const std::string& id) { return engine().Get<eng::Analytics>()->Contains(id); }
};

TEST_F(UnlockPanels, UnlockingPaysMakesTheItemTheMachinesAndMovesTheMarkersOn) {
    Boot([](PlayerInfo&, WorldInfo& w) {
        // 3000 covers the 250 that item 2 costs, and 12 coins cover Bamboo's 10 until the test
        // takes 3 away.
        w.Money = 3000;
        w.Coin = 12;
    });
    MoneyPanel* p = OpenMoneyPanel();
    ASSERT_EQ(p->MoneyItemList.size(), 8u);
    EXPECT_EQ(States(p), (std::vector<int>{0, 2, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(p->CoinNumTxt->text, "12");
    BaseMoneyItem* sausage = p->MoneyItemList[1];
    EXPECT_EQ(sausage->NameTxt->text, "Sausage");
    EXPECT_EQ(sausage->InfoTxt->text, "+$ 8");
    EXPECT_EQ(ShownChild(sausage->GreyIcons->GetChild(0)), 1) << "world 1's picture of item 2";
    EXPECT_TRUE(sausage->Unlock->interactable);

    Press(std::string(kContent) + "Item2/Unlock");
    WorldInfo& w = *DataContral::CurrentWorldInfo();
    EXPECT_EQ(w.ItemIndex, 1);
    EXPECT_EQ(w.CurrentItemIndex, 1);
    EXPECT_EQ(machine()->SelectIndex, 1);
    // An upper bound of 2751: the price of 250 must be gone, with one unit of slack.
    EXPECT_LE(w.Money, 3000 - 250 + 1);
    // One press moves three markers: item 1 goes from selected to owned, item 2 from
    // next-to-unlock to selected, and item 3 from locked to next-to-unlock.
    EXPECT_EQ(States(p), (std::vector<int>{1, 0, 2, 3, 3, 3, 3, 3}));
    EXPECT_TRUE(Sent("world1:unlock:Item2"));
    NewMoneyPanel* reward = UIRoot::Inst->Get<NewMoneyPanel>();
    ASSERT_NE(reward, nullptr);
    // Pictures are nested two deep: the first child index is the world, the second the item, both
    // from 0. World 1, item 2 is therefore child 0, then child 1.
    EXPECT_EQ(ShownChild(reward->MoneyListTra), 0);
    EXPECT_EQ(ShownChild(reward->MoneyListTra->GetChild(0)), 1);
    // Must be read before any time is played, while the scale is still growing. After 0.6 s it has
    // reached 1 and the effect is on.
    EXPECT_LT(reward->MoneyListTra->localScale().x, 0.5f) << "pops in";
    EXPECT_FALSE(Shown(reward->Effect));
    Play(0.6);
    EXPECT_FLOAT_EQ(reward->MoneyListTra->localScale().x, 1.f);
    EXPECT_TRUE(Shown(reward->Effect));
    Press("UIRoot/Root/NewMoneyPanel/Close");
    EXPECT_EQ(UIRoot::Inst->Get<NewMoneyPanel>(), nullptr);

    // Bamboo costs 10 coins too: 12 cover it, and money is still enough.
    EXPECT_TRUE(p->MoneyItemList[2]->Unlock->interactable);
    // SetCoin takes a difference: 12 - 3 = 9, one short of Bamboo's 10. The change goes through
    // MainPanel while this panel stays open, so the button and the coin text have to follow
    // without reopening.
    UIRoot::Inst->Get<MainPanel>()->SetCoin(-3);
    EXPECT_FALSE(p->MoneyItemList[2]->Unlock->interactable) << "redrawn on the coin change";
    EXPECT_EQ(p->CoinNumTxt->text, "9");
}

TEST_F(UnlockPanels, SelectingALockedOrTheSelectedItemChangesNothing) {
    Boot([](PlayerInfo&, WorldInfo& w) {
        // ItemIndex is the highest unlocked index, so 2 means items 1 to 3 are owned and item 4 is
        // next. CurrentItemIndex 1 selects item 2, which gives the states 1, 0, 1, 2 and then 3.
        w.ItemIndex = 2;
        w.CurrentItemIndex = 1;
    });
    MoneyPanel* p = OpenMoneyPanel();
    EXPECT_EQ(States(p), (std::vector<int>{1, 0, 1, 2, 3, 3, 3, 3}));
    ASSERT_FALSE(machine()->CutItemQueue.empty());
    // The weak reference doesn't keep the item alive, so it goes empty once the row is rebuilt.
    // The assertion before it matters because front() on an empty queue is undefined.
    eng::WeakRef<CutItem> front = machine()->CutItemQueue.front();
    for (const char* w : {"Item2", "Item4", "Item6"}) {  // selected, next to unlock, locked
        Press(std::string(kContent) + w);
        EXPECT_EQ(DataContral::CurrentWorldInfo()->CurrentItemIndex, 1) << w;
        EXPECT_TRUE(front.Get()) << w << ": the machine's row was not rebuilt";
    }
    EXPECT_EQ(States(p), (std::vector<int>{1, 0, 1, 2, 3, 3, 3, 3}));
    // Item 1 is owned but not selected, so this press does take effect: record, machine and
    // markers all move to index 0.
    Press(std::string(kContent) + "Item1");
    EXPECT_EQ(DataContral::CurrentWorldInfo()->CurrentItemIndex, 0);
    EXPECT_EQ(machine()->SelectIndex, 0);
    EXPECT_FALSE(front.Get()) << "a new row for the new item";
    EXPECT_EQ(States(p), (std::vector<int>{0, 1, 1, 2, 3, 3, 3, 3}));
    Press("UIRoot/Root/MoneyPanel/Root/Close");
    EXPECT_EQ(UIRoot::Inst->Get<MoneyPanel>(), nullptr);
}

TEST_F(UnlockPanels, AWorldWithFewerItemsThanWidgetsHidesTheRest) {
    Boot();
    // Shortened before the panel opens, so that eight widgets meet five entries: indices 0 to 4
    // stay usable, 5 to 7 must be hidden and not pressable.
    DataContral::CurrentWorld()->NewItemData.resize(5);
    MoneyPanel* p = OpenMoneyPanel();
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(p->MoneyItemList[i]->gameObject()->activeSelf(), i < 5) << i;
        EXPECT_EQ(p->MoneyItemList[i]->Btn->interactable, i < 5) << i;
    }
}

TEST_F(UnlockPanels, RankUpsOpenTheMachineAndGearPanelsAtTheirEntries) {
    Boot();
    WorldModel* w = DataContral::CurrentWorld();
    w->Income.Advanced();  // rank 1: picture rank - 1
    NewMachinePanel* m = UIRoot::Inst->Get<NewMachinePanel>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->MoneyListTra->gameObject()->name, "MoneyList1");
    EXPECT_EQ(ShownChild(m->MoneyListTra), 0);
    // Closed by hand so that the next Get can't return the income panel in place of the one the
    // speed rank-up opens.
    UIRoot::Inst->Close<NewMachinePanel>();
    w->Speed.Advanced();  // rank 1: picture rank + 1
    m = UIRoot::Inst->Get<NewMachinePanel>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ShownChild(m->MoneyListTra), 2);
    Press("UIRoot/Root/NewMachinePanel/Close");
    EXPECT_EQ(UIRoot::Inst->Get<NewMachinePanel>(), nullptr);

    w->BuyGear.Advanced();
    NewGearPanel* g = UIRoot::Inst->Get<NewGearPanel>();
    ASSERT_NE(g, nullptr);
    // Select takes the old level and shows the next one beside it. Pictures sit at level - 1, so
    // levels 3 and 4 are children 2 and 3.
    g->Select(3);
    EXPECT_EQ(g->OldLv->text, "lv.3");
    EXPECT_EQ(g->NewLv->text, "lv.4");
    EXPECT_EQ(ShownChild(g->OldGears), 0);
    EXPECT_EQ(ShownChild(g->OldGears->GetChild(0)), 2) << "the picture of level 3";
    EXPECT_EQ(ShownChild(g->NewGears->GetChild(0)), 3) << "the picture of level 4";
    Press("UIRoot/Root/NewGearPanel/Close");
    EXPECT_EQ(UIRoot::Inst->Get<NewGearPanel>(), nullptr);
}

TEST_F(UnlockPanels, MergeRewardAsksForTheReviewOnOddLevelsByVideoAndOnEvenLevelsByClose) {
    // viaAd picks the button, watched sets how the video ends, reviews is the expected rise in
    // review requests. gear stands for the whole outcome of the reward: a new gear, HasGetReward
    // set and the tip gone.
    struct Case {
        int mergeLv;
        bool viaAd, watched;
        int reviews;
        bool gear;
    } cases[] = {
        {3, true, true, 1, true},     // odd, video watched: review, gear
        {3, false, false, 0, false},  // odd, closed: no review
        {4, true, false, 0, false},   // even, video closed early: nothing, the tip comes back
        {4, false, false, 1, false},  // even, closed: review
    };
    Boot(Returning());
    for (const Case& c : cases) {
        // Record and tip are reset for each case, since the game is booted once for all four and
        // the first case leaves HasGetReward true.
        GearLvInfo& rec = DataContral::CurrentWorldInfo()->GearLvInfo;
        rec.MergeLV = c.mergeLv;
        rec.MergeRewardLV = c.mergeLv;
        rec.HasGetReward = false;
        WorldCanvas::Inst->HideGearTip();
        MergeRewardPanel* p = UIRoot::Inst->Add<MergeRewardPanel>();
        ASSERT_NE(p, nullptr);
        // The reward is one level below mergeLv and its picture one index below that: mergeLv 3
        // gives gear level 2 at child 1.
        EXPECT_EQ(ShownChild(p->MoneyListTra->GetChild(0)), c.mergeLv - 2) << "gear level " << c.mergeLv - 1;
        const int reviews = Reviews();
        const size_t gears = gc().Gears.size();
        sdk()->SetMode(c.watched ? eng::AdMode::Watch : eng::AdMode::Close);
        Press(c.viaAd ? "UIRoot/Root/MergeRewardPanel/ADButton" : "UIRoot/Root/MergeRewardPanel/Close");
        EXPECT_EQ(UIRoot::Inst->Get<MergeRewardPanel>(), nullptr) << "closed at once";
        // The panel is already gone while the video runs, so the reward or the returning tip has
        // to come about without it.
        if (c.viaAd) {
            EXPECT_TRUE(sdk()->showing().has_value());
            if (!c.watched) sdk()->CloseEarly();
            FinishAd();
        }
        Play(0.2);
        EXPECT_EQ(Reviews() - reviews, c.reviews) << c.mergeLv << (c.viaAd ? " ad" : " close");
        EXPECT_EQ(gc().Gears.size() - gears, c.gear ? 1u : 0u);
        EXPECT_EQ(rec.HasGetReward, c.gear);
        EXPECT_EQ(Shown(WorldCanvas::Inst->GearTip), !c.gear) << "the tip offers the gear again";
        if (c.gear) {
            EXPECT_EQ(gc().Gears.back()->LV, c.mergeLv - 1);
        }
    }
}

TEST_F(UnlockPanels, NoFreeSlotShowsNoSpaceForOneSecond) {
    Boot(Returning());
    for (int i = 0; i < 8; ++i) gc().AddGear(1);
    Play(0.3);
    ASSERT_FALSE(gc().HasEmptyPlace());
    // Puts up the gear offer, so that the tip's button has a reward to refuse for lack of space.
    DataContral::CurrentWorldInfo()->GearLvInfo.MergeRewardLV = 3;
    WorldCanvas::Inst->ShowGearTip();
    // Two ways to ask for a gear, called through their callbacks, that must end in the same
    // refusal. The name marks which one failed.
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"gear purchase video", [] { UIRoot::Inst->Get<MainPanel>()->Num->ADButtonCB(); }},
        {"gear tip", [] { WorldCanvas::Inst->GearTipBtn->onClick.Invoke(); }},
    };
    for (const auto& [name, press] : buttons) {
        press();
        TipPanel* tip = UIRoot::Inst->Get<TipPanel>();
        ASSERT_NE(tip, nullptr) << name;
        EXPECT_EQ(tip->Tip->text, "NO SPACE");
        EXPECT_FALSE(sdk()->showing().has_value()) << "no video asked for";
        // Brackets the one second: the tip is still open at 0.9 s and gone at 1.1 s.
        Play(0.9);
        EXPECT_NE(UIRoot::Inst->Get<TipPanel>(), nullptr);
        Play(0.2);
        EXPECT_EQ(UIRoot::Inst->Get<TipPanel>(), nullptr) << name;
    }
}

TEST_F(UnlockPanels, EachTipShowStartsItsOwnTimerAndTheFirstToExpireCloses) {
    Boot();
    TipPanel* a = UIRoot::Inst->Add<TipPanel>();
    a->Show(1, "ONE");
    // The half second sets the expiries apart: the first timer ends at 1.0 s, the second at 1.5 s.
    // At 1.1 s the first has closed the tip, and at 1.6 s the second closes the one opened in
    // between, even though that was shown with -1.
    Play(0.5);
    TipPanel* b = UIRoot::Inst->Add<TipPanel>();
    EXPECT_EQ(a, b) << "the open tip is reused";
    b->Show(1, "TWO");
    EXPECT_EQ(b->Tip->text, "TWO");
    Play(0.6);  // 1.1 s after the first Show
    EXPECT_EQ(UIRoot::Inst->Get<TipPanel>(), nullptr) << "the first timer closed it";
    TipPanel* c = UIRoot::Inst->Add<TipPanel>();
    c->Show(-1, "STAYS");
    Play(0.5);  // the second timer expires now and closes whatever tip is open
    EXPECT_EQ(UIRoot::Inst->Get<TipPanel>(), nullptr);
    // Both earlier timers are spent by now, so nothing is left to close this tip, and its staying
    // open for 5 s shows that -1 starts none.
    c = UIRoot::Inst->Add<TipPanel>();
    c->Show(-1, "STAYS");
    Play(5);
    EXPECT_NE(UIRoot::Inst->Get<TipPanel>(), nullptr) << "-1: no timer";
    // Frames go on at scale 0 but game time stands still, so 3 s of play use up none of the tip's
    // second. Once the scale is back at 1, the 1.1 s run it out.
    engine().SetTimeScale(0);
    c->Show(1, "GAME TIME");
    Play(3);
    EXPECT_NE(UIRoot::Inst->Get<TipPanel>(), nullptr) << "the timer follows game time";
    engine().SetTimeScale(1);
    Play(1.1);
    EXPECT_EQ(UIRoot::Inst->Get<TipPanel>(), nullptr);
}

}  // namespace
