/*
 * Exercises the main panel inside a booted world: the balances set through it, its markers,
 * tutorial gating, tips, sorting, subscriptions and the trip to the home scene. Tests boot with
 * BootUI, call the panel directly or press its buttons, advance time with Tick or Play, then read
 * back the world record, the widgets and the listener counts. Events are observed through Hear,
 * whose listener writes into heard_ while the test keeps a reference to the same entry. The
 * panel's Init reads the player record, so a test that changes tutorial flags after booting has to
 * call Reopen before it looks at the buttons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/pool/ObjectPool.h"
#include "engine/ui/Canvas.h"
#include "game/core/ToolManager.h"
#include "game/core/VFX.h"
#include "game/ui/UIGraphicRaycaster.h"
#include "tests/game/ui/MainPanelFixture.h"

namespace {

// arg describes the latest event only: an event without arguments resets it to empty, which keeps
// "no argument" apart from "argument 0". It is also empty before the first event, so check count
// along with it.
struct Heard {
    int count = 0;
    std::optional<float> arg;
};

class MainPanelTest : public MainPanelWorld {
  protected:
    // Counts an event and keeps its float argument, for the rest of the test.
    Heard& Hear(Events e) {
        // The listener and the caller both keep this reference. std::map never moves its entries,
        // so hearing a second event leaves the first reference valid; a vector could not promise
        // that.
        Heard& h = heard_[static_cast<int>(e)];
        EvtDispatcher::AddListener(e, EvtHandler::Lambda(
                                          this,
                                          [&h](const EvtArgs& a) {
                                              ++h.count;
                                              // std::get throws when the first argument holds
                                              // another type, so Hear suits events that carry a
                                              // float first or carry nothing.
                                              h.arg = a.empty() ? std::nullopt
                                                                : std::optional<float>(std::get<float>(a[0]));
                                          },
                                          static_cast<int>(e)));
        return h;
    }
    // The panel reopened, so that its Init sees the record as it is now.
    void Reopen() {
        // Widget pointers taken from the panel before this call belong to the closed one; read
        // them again through panel afterwards.
        UIRoot::Inst->Close<MainPanel>();
        panel = UIRoot::Inst->Add<MainPanel>();
        // A fatal assertion inside a helper returns from the helper alone, and the test body
        // carries on with whatever panel holds.
        ASSERT_NE(panel, nullptr);
        engine->Tick(kFrame);
    }
    PlayerInfo& player() { return *DataContral::playerData; }
    std::string MoneyText() { return panel->MoneyTxt->text; }

    std::map<int, Heard> heard_;
};

}  // namespace

TEST_F(MainPanelTest, FindsEveryPartOfItsTemplate) {
    BootUI();
    // The path is printed on failure, so a renamed template node is named directly instead of
    // showing up later as a null widget.
    for (const std::string& path : MainPanel::NamedPaths())
        EXPECT_NE(panel->transform()->Find(path), nullptr) << path;
    EXPECT_NE(panel->Stack, nullptr);
    EXPECT_NE(panel->Num, nullptr);
    EXPECT_NE(panel->Speed, nullptr);
    EXPECT_NE(panel->ItemComs, nullptr);
    EXPECT_NE(panel->OrderProgress, nullptr);
    EXPECT_NE(panel->OrderTimeTxt, nullptr);
    // hidden when found
    for (const eng::Component* c : {static_cast<eng::Component*>(panel->ClickBuffBtn),
                                    static_cast<eng::Component*>(panel->DoubleBuffBtn),
                                    static_cast<eng::Component*>(panel->CashBuffBtn)})
        EXPECT_FALSE(c->gameObject()->activeSelf()) << c->gameObject()->name;
    EXPECT_FALSE(panel->Trash->gameObject()->activeSelf());
    EXPECT_FALSE(panel->MultipleGearTip->gameObject()->activeSelf());
    EXPECT_FALSE(panel->RankingListTra->Find("Up")->gameObject()->activeSelf());
    EXPECT_FALSE(panel->RankingListTra->Find("Down")->gameObject()->activeSelf());
    // The label is reached through the transform, which works although the button itself was just
    // found inactive.
    EXPECT_EQ(
        panel->ClickBuffBtn->transform()->Find("CustomInfo")->gameObject()->GetComponent<eng::Text>()->text,
        "90 sec");
    // below every other panel, and the top bar clickable once its canvas is in place
    EXPECT_EQ(panel->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(panel->GetCurrentSortLayer(), 1);
    Play(0.2f);
    EXPECT_NE(panel->Top->gameObject()->GetComponent<UIGraphicRaycaster>(), nullptr);
}

TEST_F(MainPanelTest, SetMoneyChangesTheWorldTheScoreTheTextAndTellsEveryone) {
    BootUI();
    Heard& money = Hear(Events::OnMoneyChange);
    struct Case {
        float value;
        float money;  // after
        double score;
    };
    world().Money = 1000;
    player().Score = 50;
    // The cases build on each other, so their order matters. Money runs 1000 + 250 = 1250, - 1100
    // = 150, + 0 = 150, + 1e6 = 1000150. Score starts at 50 and takes the gains alone: 300, 300,
    // 300, 1000300.
    for (const Case& c :
         {Case{250, 1250, 300}, Case{-1100, 150, 300}, Case{0, 150, 300}, Case{1e6f, 1000150, 1000300}}) {
        int before = money.count;
        panel->SetMoney(c.value);
        EXPECT_FLOAT_EQ(world().Money, c.money) << c.value;
        EXPECT_DOUBLE_EQ(player().Score, c.score) << "only gains add to the score: " << c.value;
        EXPECT_EQ(MoneyText(), UIRoot::GetNumStr(c.money, 0));
        EXPECT_EQ(money.count, before + 1) << "raised once, even for 0";
        // The event carries the change that was asked for, not the new balance: after the second
        // case the argument is -1100 while the balance is 150.
        EXPECT_EQ(money.arg, c.value);
    }
    EXPECT_EQ(MoneyText(), "1.00m");
    // 1000150 - 2000000 would be -999850, so this shows the lower bound at work and not just an
    // exact payment.
    panel->SetMoney(-2000000);  // payments are checked by the callers; the balance stops at 0
    EXPECT_FLOAT_EQ(world().Money, 0);
}

TEST_F(MainPanelTest, CoinsAndDiamonds) {
    BootUI();
    Heard& coins = Hear(Events::OnCoinChange);
    Heard& diamonds = Hear(Events::OnDiamondsChange);
    Heard& money = Hear(Events::OnMoneyChange);
    // Money and its text are remembered so that a coin change can be shown to leave both alone and
    // to raise no money event.
    float moneyBefore = world().Money;
    std::string textBefore = MoneyText();
    panel->SetCoin(12.5f);
    EXPECT_FLOAT_EQ(world().Coin, 12.5f);
    EXPECT_EQ(coins.count, 1);
    EXPECT_FALSE(coins.arg.has_value()) << "no arguments";
    EXPECT_FLOAT_EQ(world().Money, moneyBefore);
    EXPECT_EQ(MoneyText(), textBefore);
    EXPECT_EQ(money.count, 0);

    player().Diamonds = 10;
    struct Case {
        float value;
        int diamonds;
    };
    // The change is cut toward zero before it is added, not the sum after. From 12, a change of
    // -2.9 becomes -2 and gives 10; cutting the sum 9.1 would give 9. Likewise 0.5 becomes 0 and
    // leaves 10.
    for (const Case& c : {Case{2.9f, 12}, Case{-2.9f, 10}, Case{0.5f, 10}, Case{1500, 1510}}) {
        panel->SetDiamonds(c.value);
        EXPECT_EQ(player().Diamonds, c.diamonds) << c.value;
        EXPECT_EQ(panel->DiamondsTxt->text, UIRoot::GetNumStr(c.diamonds, 0));
    }
    EXPECT_EQ(panel->DiamondsTxt->text, "1.51K");
    // Four calls, four events: the 0.5 that changed nothing is announced as well.
    EXPECT_EQ(diamonds.count, 4);
    EXPECT_FALSE(diamonds.arg.has_value());
}

TEST_F(MainPanelTest, MarkersFollowTheModelsInTheNextFrame) {
    BootUI();
    eng::Transform* marker = panel->NewItemRedPoint;
    // Hides the fixture's Active, which asks activeInHierarchy and would answer false whenever a
    // parent is off, whatever the marker's own state.
    auto Active = [](const eng::Transform* t) {
        return t->gameObject()->activeSelf();
    };  // its button may be hidden
    world().Money = 0;
    world().Coin = 0;
    // Writing the record directly tells nobody. A SetMoney of 0 raises the event that makes the
    // marker look at the new balances.
    panel->SetMoney(0);
    Play(0.05f);
    EXPECT_FALSE(Active(marker)) << "the next item (250 money) is out of reach";

    panel->SetMoney(300);
    EXPECT_FALSE(Active(marker)) << "deferred to the next frame";
    engine->Tick(kFrame);
    EXPECT_TRUE(Active(marker));
    // Leaves 200, below the 250 the next item costs, so the marker has to go out again.
    panel->SetMoney(-100);
    engine->Tick(kFrame);
    EXPECT_FALSE(Active(marker));

    // coins reach the marker too: the third item wants 2500 money and 10 coins
    world().ItemIndex = 1;
    // The money half of the price is met from the start, so the marker turns on the coins alone: 5
    // is too few, 5 + 5 = 10 is just enough.
    world().Money = 5000;
    panel->SetCoin(5);
    engine->Tick(kFrame);
    EXPECT_FALSE(Active(marker));
    panel->SetCoin(5);
    engine->Tick(kFrame);
    EXPECT_TRUE(Active(marker));

    // the map marker: the second world opens once the first has its fourth item
    EXPECT_FALSE(Active(panel->MapRedPoint));
    world().ItemIndex = 3;
    // ItemIndex was set by hand, so the unlock event is raised by hand too; without it the map
    // marker would not be asked to update.
    EvtDispatcher::Trigger(Events::OnUnlockNewItem);
    engine->Tick(kFrame);
    EXPECT_EQ(panel->MapRedPoint->gameObject()->activeSelf(), DataContral::Player->CanUnlockNewMap());
    // The line above would also pass with both sides false; this one pins the answer to true.
    EXPECT_TRUE(panel->MapRedPoint->gameObject()->activeSelf());
}

// With the guided tutorials switched off nothing would reveal those buttons again: a new player
// sees them.
TEST_F(MainPanelTest, WithoutTutorialsANewPlayerSeesEveryUpgradeAndButton) {
    BootUI();
    // True means the tutorial is still pending. Unlike the next test, this one leaves
    // tutorialsInstalled alone, so the pending flags must hide nothing.
    player().ShowNewPlayerTutorial = player().ShowHomeTutorial = player().ShowOrderTutorial = true;
    Reopen();
    EXPECT_TRUE(Active(panel->Stack));
    EXPECT_TRUE(Active(panel->Speed));
    for (const eng::Button* b :
         {panel->DiamondsBtn, panel->TaskBtn, panel->ShopBtn, panel->HomeBtn, panel->OrderBtn})
        EXPECT_TRUE(Active(b)) << b->gameObject()->name;
}

TEST_F(MainPanelTest, PendingTutorialsKeepButtonsHidden) {
    struct Case {
        bool newPlayer, home, order;
    };
    // All pending, none pending, then the home and the order tutorial alone, which shows that each
    // flag hides its own group: with home alone, HomeBtn is hidden while OrderBtn and Stack stay
    // visible.
    for (const Case& c : {Case{true, true, true}, Case{false, false, false}, Case{false, true, false},
                          Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.newPlayer << c.home << c.order);
        BootUI();
        // Has to be set before Reopen, since the buttons are decided when the panel is opened.
        MainPanel::tutorialsInstalled = true;  // the main panel alone: no tutorial is started here
        player().ShowNewPlayerTutorial = c.newPlayer;
        player().ShowHomeTutorial = c.home;
        player().ShowOrderTutorial = c.order;
        Reopen();
        EXPECT_EQ(Active(panel->Stack), !c.newPlayer);
        EXPECT_EQ(Active(panel->Speed), !c.newPlayer);
        EXPECT_TRUE(Active(panel->Num)) << "the gear purchase is the first thing to learn";
        EXPECT_EQ(Active(panel->RankingListTra), !c.newPlayer);
        if (c.newPlayer) {
            EXPECT_FALSE(Active(gc().ClickHand));
        }
        for (const eng::Button* b : {panel->DiamondsBtn, panel->TaskBtn, panel->ShopBtn})
            EXPECT_EQ(Active(b), !c.home) << b->gameObject()->name;
        EXPECT_EQ(Active(panel->HomeBtn), !c.home);
        EXPECT_FALSE(Active(panel->MapBtn)) << "the second world's entry stays hidden";
        EXPECT_EQ(Active(panel->NewItemBtn), !c.order);
        EXPECT_EQ(Active(panel->OrderBtn), !c.order);
        // Called by hand so that the next pass can boot a fresh world. The test framework calls
        // TearDown once more after the last pass, so it must tolerate a second call in a row.
        TearDown();
    }
}

TEST_F(MainPanelTest, TrashMarkerAndMoneyTipAtUIPositions) {
    BootUI();
    eng::Vec3 at = panel->ButtomTra->position() + eng::Vec3(10, 20, 0);
    panel->ShowTrash(true, at);
    EXPECT_TRUE(Active(panel->Trash));
    EXPECT_NEAR(glm::distance(panel->Trash->position(), at), 0.f, 1e-3f);
    panel->ShowTrash(false, eng::Vec3(0.f));
    EXPECT_FALSE(Active(panel->Trash));

    // Two tips at the same spot without a frame between them: each needs its own object, and
    // neither may overwrite the other's text.
    panel->ShowTip(at, 12.34f);
    panel->ShowTip(at, 4321.f);
    std::vector<std::string> texts;
    for (eng::Transform* c : panel->Top->children()) {
        // Tips given back to the pool can still be children of the top bar, so inactive ones are
        // skipped.
        if (c->gameObject()->name != "UITip" || !c->gameObject()->activeSelf()) continue;
        EXPECT_NEAR(glm::distance(c->position(), at), 0.f, 1e-3f);
        EXPECT_EQ(c->localScale(), eng::Vec3(1.f));
        texts.push_back(c->Find("Tip/Text")->gameObject()->GetComponent<eng::Text>()->text);
    }
    // Below a thousand one decimal is kept, 12.34 giving 12.3; 4321 is shortened to 4.32K. The
    // order follows the two calls.
    EXPECT_EQ(texts, (std::vector<std::string>{"$ 12.3", "$ 4.32K"}));
    Play(1.5f);  // the tips go back to the pool
    int shown = 0;
    for (eng::Transform* c : panel->Top->children())
        shown += c->gameObject()->name == "UITip" && c->gameObject()->activeSelf();
    EXPECT_EQ(shown, 0);
}

TEST_F(MainPanelTest, MultipleGearTipGoesAtTheFirstTouchOrAfterASecond) {
    BootUI();
    // Other objects may listen for touches too, so the count is compared with this starting value
    // and not with zero.
    size_t touchListeners = EvtDispatcher::ListenerCount(Events::OnTouchStart);
    eng::Vec3 at = panel->ButtomTra->position();
    panel->ShowMultipleGearTip(at);
    EXPECT_TRUE(Active(panel->MultipleGearTip));
    EXPECT_NEAR(glm::distance(panel->MultipleGearTip->position(), at), 0.f, 1e-3f);
    Play(0.5f);
    EXPECT_TRUE(Active(panel->MultipleGearTip));
    EvtDispatcher::Trigger(Events::OnTouchStart);
    EXPECT_FALSE(Active(panel->MultipleGearTip)) << "hidden at once by the touch";
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnTouchStart), touchListeners);
    // 1.5 s after the call, past the one-second timer, whose late run must not bring the tip back
    // or fail.
    Play(1.f);  // the timer finds it hidden already
    EXPECT_FALSE(Active(panel->MultipleGearTip));

    panel->ShowMultipleGearTip(at);
    Play(0.9f);
    EXPECT_TRUE(Active(panel->MultipleGearTip));
    Play(0.2f);
    EXPECT_FALSE(Active(panel->MultipleGearTip)) << "gone after one second without a touch";
    // The timeout path has to drop the touch listener as well, or each tip shown would leave one
    // behind.
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnTouchStart), touchListeners);

    // a real finger on the board
    panel->ShowMultipleGearTip(at);
    input->FeedPointerDown({540, 1000});
    engine->Tick(kFrame);
    engine->Tick(kFrame);
    EXPECT_FALSE(Active(panel->MultipleGearTip));
    // Lifts the finger again so that the input does not stay pressed.
    input->FeedPointerUp({540, 1000});
    engine->Tick(kFrame);
}

TEST_F(MainPanelTest, TopBarSortsAboveOtherPanelsOnRequest) {
    BootUI();
    auto* canvas = panel->Top->gameObject()->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    panel->ShowTop();
    EXPECT_EQ(canvas->sortingOrder, 99);
    panel->HideTop();
    // HideTop returns the bar to the panel's own layer rather than to a fixed number.
    EXPECT_EQ(canvas->sortingOrder, panel->GetCurrentSortLayer());
    // a long session: panels opened so often that their orders have passed 99
    UIRoot::Inst->currentUILayer = 150;
    // With the counter at 150 a fixed 99 would put the bar beneath newer panels, so the order has
    // to rise above the counter.
    panel->ShowTop();
    EXPECT_GT(canvas->sortingOrder, 150);
    panel->HideTop();
    panel->HideButtom();
    EXPECT_FALSE(Active(panel->ButtomTra));
    panel->ShowButtom();
    EXPECT_TRUE(Active(panel->ButtomTra));
}

TEST_F(MainPanelTest, CloseRemovesEverySubscription) {
    std::map<Events, size_t> base;
    const Events watched[] = {Events::OnMoneyChange, Events::OnUnlockNewItem, Events::OnTouchStart};
    BootUI();
    UIRoot::Inst->Close<MainPanel>();
    engine->Tick(kFrame);
    // The baseline is taken with the panel closed, so it holds just the listeners that belong to
    // others.
    for (Events e : watched) base[e] = EvtDispatcher::ListenerCount(e);
    panel = UIRoot::Inst->Add<MainPanel>();
    // Shown so that a touch subscription and a running timer exist at the moment of closing.
    panel->ShowMultipleGearTip(eng::Vec3(0.f));
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnMoneyChange), base[Events::OnMoneyChange] + 3)
        << "the three widgets";
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnUnlockNewItem), base[Events::OnUnlockNewItem] + 1);
    int homeClicks = panel->HomeBtn->onClick.listenerCount();
    EXPECT_EQ(homeClicks, 1);
    eng::Button* home = panel->HomeBtn;
    UIRoot::Inst->Close<MainPanel>();
    // Checked before the next Tick: Close itself must remove the click handler, not some later
    // cleanup.
    EXPECT_EQ(home->onClick.listenerCount(), 0);
    engine->Tick(kFrame);
    for (Events e : watched) EXPECT_EQ(EvtDispatcher::ListenerCount(e), base[e]) << EventsInfo::Name(e);
    // Longer than the tip's one second, so its timer comes due after the panel has closed.
    Play(1.2f);  // pending delayed actions of the closed panel find it gone
}

TEST_F(MainPanelTest, HomeButtonLeavesForTheHome) {
    // The flag is cleared while the world is being prepared; a pending home tutorial could keep
    // HomeBtn hidden and leave nothing to press.
    BootUI([](WorldInfo&) { DataContral::playerData->ShowHomeTutorial = false; });
    Reopen();
    ASSERT_TRUE(Active(panel->HomeBtn));
    EXPECT_TRUE(Active(panel->ButtomTra));
    bool fired = false;
    // Due after 5 s, while the test plays 6.1 s past the press, so an action that survived the
    // scene change would have set fired by then.
    ToolManager::inst()->DoAction(5.f, [&] { fired = true; });
    Press(panel->HomeBtn);
    EXPECT_NE(UIRoot::Inst->FindOpen("LoadPanel"), nullptr) << "the loading panel covers the change";
    Play(0.1f);
    EXPECT_EQ(engine->sceneName(), "Home");
    ASSERT_TRUE(UIRoot::Inst->Get<MainPanel>()) << "the main panel stays open during the visit";
    EXPECT_FALSE(Active(panel->ButtomTra));
    Play(6.f);
    EXPECT_FALSE(fired) << "pending delayed actions are cancelled";
    EXPECT_EQ(UIRoot::Inst->FindOpen("LoadPanel"), nullptr) << "closed a second later";
}
