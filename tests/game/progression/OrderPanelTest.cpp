/*
 * Runs the order panel in a booted main-panel world and compares what it shows with the order
 * model and the world's balances. An order enters the model either directly, through Take, or by a
 * press on one of the panel's offer cards. Items and Seconds then push it forward by triggering
 * the events for made items and passing time, until it is won or lost. Start has to come first,
 * because the model and the world are reached through the booted player data. Advertisement tests
 * set the outcome first, press the button, and then let the video run before they look at the
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/platform/ADButton.h"
#include "game/progression/OrderItemCom.h"
#include "game/progression/OrderModel.h"
#include "game/progression/OrderPanel.h"
#include "tests/game/ui/MainPanelFixture.h"

namespace {

class OrderPanelTest : public MainPanelWorld {
  protected:
    // S1 with the main panel; the first fixed order no longer offered; ads answer as `ads` says.
    void Start(eng::AdMode ads = eng::AdMode::Watch, bool firstOrder = false) {
        BootUI([&](WorldInfo&) { DataContral::playerData->IsFristOrder = firstOrder; }, ads);
    }
    OrderModel& model() { return *DataContral::CurrentWorld()->Order; }
    // The tick gives the new panel one frame before a test reads its widgets.
    OrderPanel* Open() {
        OrderPanel* p = UIRoot::Inst->Add<OrderPanel>();
        engine->Tick(kFrame);
        return p;
    }
    OrderPanel* Opened() { return UIRoot::Inst->Get<OrderPanel>(); }
    // Takes a one-kind or two-kind order directly on the model.
    void Take(std::vector<int> kinds, std::vector<int> nums, float time, float money = 1000,
              float coins = 20) {
        OrderItem o;
        o.ItemIndexs = std::move(kinds);
        o.ItemNums = std::move(nums);
        o.Time = time;
        o.RewardMoneyNum = money;
        o.RewardCoinNum = coins;
        model().ReceivingOrder(o);
    }
    // The event carries no item kind, so the kind is handed over through CurrentItemIndex. The old
    // value is put back afterwards, so the world goes on with the kind it had.
    void Items(int kind, int n) {
        int keep = world().CurrentItemIndex;
        world().CurrentItemIndex = kind;
        for (int i = 0; i < n; ++i) EvtDispatcher::Trigger(Events::OnItemCreat);
        world().CurrentItemIndex = keep;
    }
    // One event counts as one second of the order's clock: five of them take "02:00" to "01:55".
    // No engine time passes.
    static void Seconds(int n) {
        for (int i = 0; i < n; ++i) EvtDispatcher::Trigger(Events::OnTimeChange);
    }
    // The -1 with a need of 0 leaves the second slot empty, so two pieces of kind 0 complete the
    // order with its 100 seconds untouched. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void Won() {
        Take({0, -1}, {2, 0}, 100);
        Items(0, 2);
        ASSERT_TRUE(model().IsWon());
    }
    // Two of the five pieces of kind 0 are made before the 30 seconds run out. That partial
    // progress, {2, 0}, is what the renewal test expects to find again.
    void Lost() {
        Take({0, 3}, {5, 4}, 30);
        Items(0, 2);
        Seconds(30);
        ASSERT_TRUE(model().IsLost());
    }
    // "running", "won", "lost" or "none", as the panel shows it; "?" for a mix.
    static std::string Shown(OrderPanel* p) {
        // Win and Fail are tested with activeInHierarchy, so a part that is switched on inside a
        // hidden parent does not count as shown.
        bool t = Active(p->TimeTra), w = p->Win && p->Win->activeInHierarchy(),
             f = p->Fail && p->Fail->activeInHierarchy();
        if (t + w + f > 1) return "?";
        return t ? "running" : w ? "won" : f ? "lost" : "none";
    }
    static std::string Txt(const eng::Text* t) { return t ? t->text : "<none>"; }
    // The index of the active child of an icon set (-1 for none or more than one).
    static int ActiveChild(const eng::Transform* set) {
        // Reads only each child's own flag, so the answer is the same whether or not the set
        // itself is visible. Two active icons give -1 and so fail a comparison with a valid index,
        // just as no icon does.
        int found = -1;
        for (int i = 0; i < set->childCount(); ++i)
            if (set->GetChild(i)->gameObject()->activeSelf()) {
                if (found >= 0) return -1;
                found = i;
            }
        return found;
    }
};

}  // namespace

TEST_F(OrderPanelTest, TemplateHasEveryNamedPartAndIconSetsPerWorld) {
    Start();
    OrderPanel* p = Open();
    ASSERT_NE(p, nullptr);
    // The panel supplies its own list of paths, so a path added there is checked against the
    // template without a change here.
    for (const std::string& path : OrderPanel::NamedPaths())
        EXPECT_NE(p->transform()->Find(path), nullptr) << path;
    ASSERT_EQ(p->OrderItemComs.size(), 3u);
    for (OrderItemCom* card : p->OrderItemComs) {
        ASSERT_NE(card, nullptr);
        for (const char* path : {"Item1/Icons", "Item2/Icons", "Name", "Clam", "ADButton", "Item1/Num",
                                 "Item2/Num", "Money/Num", "Coin/Num", "Time"})
            EXPECT_NE(card->transform()->Find(path), nullptr) << path;
        EXPECT_NE(card->ADButton, nullptr);
    }
    // Icons are picked by item kind as child index, so each world's entry needs as many children
    // as there are kinds; with fewer, a valid kind would have no icon.
    size_t kinds = DataContral::CurrentWorld()->NewItemData.size();
    for (eng::Transform* set : {p->Icons1Img, p->Icons2Img, p->OrderItemComs[0]->Item1Icons}) {
        ASSERT_EQ(set->childCount(), 2);
        for (int w = 0; w < 2; ++w) EXPECT_EQ(static_cast<size_t>(set->GetChild(w)->childCount()), kinds);
        EXPECT_EQ(ActiveChild(set), 0) << "world 1's entry";
    }
    ASSERT_EQ(p->Machine->childCount(), 2);
    EXPECT_EQ(p->Machine->GetChild(0)->childCount(), 3) << "one look per income rank";
    EXPECT_NE(p->DoubleBtn->gameObject()->GetComponent<ADButton>(), nullptr);
    EXPECT_NE(p->AddTimeBtn->gameObject()->GetComponent<ADButton>(), nullptr);
}

TEST_F(OrderPanelTest, OffersAreDrawnOnceAndShownOnTheirCards) {
    Start();
    // Nothing is drawn before the first opening, which ties the draw to the panel and not to the
    // boot.
    ASSERT_FALSE(model().orderItems.has_value());
    OrderPanel* p = Open();
    ASSERT_TRUE(model().orderItems.has_value()) << "opening draws the offers";
    EXPECT_TRUE(Active(p->ListTra));
    EXPECT_FALSE(Active(p->DataTra));
    // A copy, so that the offers seen now can still be compared after the panel has been closed
    // and opened again.
    std::vector<OrderItem> first = model().OrderItems();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        OrderItemCom* card = p->OrderItemComs[i];
        const OrderItem& o = first[i];
        EXPECT_EQ(card->Order.ItemIndexs, o.ItemIndexs);
        EXPECT_EQ(Txt(card->TimeTxt), UIRoot::GetTimeStr(o.Time, false));
        EXPECT_EQ(Txt(card->MoneyNumTxt), UIRoot::GetNumStr(o.RewardMoneyNum, 0));
        EXPECT_EQ(Txt(card->CoinNumTxt), UIRoot::GetNumStr(o.RewardCoinNum, 0));
        EXPECT_EQ(Txt(card->Item1NumTxt), std::to_string(o.ItemNums[0]));
        EXPECT_EQ(ActiveChild(OrderPanel::WorldEntry(card->Item1Icons)), o.ItemIndexs[0]);
        // An index of -1 marks a one-kind order. Its second icon set and number must be hidden,
        // and there is no icon index to compare.
        bool two = o.ItemIndexs[1] != -1;
        EXPECT_EQ(Active(card->Item2Icons), two);
        EXPECT_EQ(Active(card->Item2NumTxt), two);
        if (two) {
            EXPECT_EQ(ActiveChild(OrderPanel::WorldEntry(card->Item2Icons)), o.ItemIndexs[1]);
        }
        EXPECT_EQ(Active(card->ADButton), o.NeedAD);
    }
    // Reopening must bring back the same three offers: the draw is kept in the model, so closing
    // the panel is no way to get new ones.
    UIRoot::Inst->Close<OrderPanel>();
    engine->Tick(kFrame);
    p = Open();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p->OrderItemComs[i]->Order.ItemIndexs, first[i].ItemIndexs);
        EXPECT_EQ(p->OrderItemComs[i]->Order.ItemNums, first[i].ItemNums);
    }
}

TEST_F(OrderPanelTest, TakingAnOfferSwitchesToTheOrderView) {
    Start(eng::AdMode::Watch, true);  // slot 0: the fixed first order, one kind
    OrderPanel* p = Open();
    // An offer without an advertisement is taken by the press itself, so the model can be checked
    // right after it.
    ASSERT_FALSE(p->OrderItemComs[0]->Order.NeedAD);
    Press(p->OrderItemComs[0]->ClamBtn);
    ASSERT_TRUE(model().IsRunning());
    EXPECT_EQ(model().CurrentItem()->ItemNums, (std::vector<int>{30, 0}));
    EXPECT_FALSE(Active(p->ListTra));
    EXPECT_TRUE(Active(p->DataTra));
    EXPECT_EQ(Shown(p), "running");
    EXPECT_EQ(Txt(p->Item1NumTxt), "0/30");
    EXPECT_EQ(Txt(p->TimeValue), "02:00");
    EXPECT_EQ(Txt(p->RewardMoneyNumTxt), "500");
    EXPECT_EQ(Txt(p->RewardCoinNumTxt), "30");
    EXPECT_FALSE(Active(p->Item2Tra)) << "a one-kind order hides its second item";
    // The second need is 0 here. A bar computed as 0 / 0 would be NaN, which fails this
    // comparison.
    EXPECT_FLOAT_EQ(p->Item2PregressValueImg->fillAmount, 0);
    EXPECT_EQ(ActiveChild(OrderPanel::WorldEntry(p->Icons1Img)), 1);
    EXPECT_TRUE(Sent("world1:order:startorder"));

    // Kind 1 is what the fixed order asks for; 12 of 30 fills the bar to 0.4.
    Items(1, 12);
    EXPECT_EQ(Txt(p->Item1NumTxt), "12/30");
    EXPECT_FLOAT_EQ(p->Item1PregressValueImg->fillAmount, 12.f / 30.f);
    Seconds(5);
    EXPECT_EQ(Txt(p->TimeValue), "01:55");
}

// The two outcomes that take nothing come first, so the offers stay open for the next round. The
// watched video comes last because it puts an order in the model and ends the choice.
TEST_F(OrderPanelTest, AnAdvertisementOfferIsTakenOnlyAfterAWatchedVideo) {
    struct Case {
        eng::AdMode mode;
        bool taken;
    };
    Start();
    for (Case c : {Case{eng::AdMode::Close, false}, Case{eng::AdMode::Unavailable, false},
                   Case{eng::AdMode::Watch, true}}) {
        SCOPED_TRACE(eng::ToString(c.mode));
        sdk->SetMode(c.mode);
        Play(0.1f);
        // Rounds share one panel: the first opens it, and later ones use the one still open.
        OrderPanel* p = Opened() ? Opened() : Open();
        OrderItemCom* card = p->OrderItemComs[2];
        ASSERT_TRUE(card->Order.NeedAD);
        Press(card->ClamBtn);  // the advertisement button lies over the take button
        WatchAd();
        EXPECT_EQ(model().HasOrder(), c.taken);
        if (c.taken) {
            EXPECT_EQ(model().CurrentItem()->ItemIndexs, card->Order.ItemIndexs);
            EXPECT_EQ(Shown(p), "running");
            EXPECT_TRUE(Sent("world1:adsuccess:advancedorders"));
        } else {
            EXPECT_TRUE(Active(p->ListTra));
        }
    }
}

TEST_F(OrderPanelTest, AnOrderEndingWhileOpenShowsItsButtonsAtOnce) {
    Start();
    Take({0, 2}, {2, 1}, 20);
    OrderPanel* p = Open();
    EXPECT_EQ(Shown(p), "running");
    EXPECT_TRUE(Active(p->Item2Tra));
    // Meeting the need for one kind is not enough. With 1/1 of kind 2 the order still waits for
    // its two pieces of kind 0, and only those turn it into a win.
    Items(2, 1);
    EXPECT_EQ(Txt(p->Item2NumTxt), "1/1");
    EXPECT_FLOAT_EQ(p->Item2PregressValueImg->fillAmount, 1);
    Items(0, 2);
    EXPECT_EQ(Shown(p), "won");

    // Clears the won order from the model so that Take can start the next one.
    model().Finish(true);
    // Nine pieces are asked for and none are made, so the three time events below end the order as
    // lost while the panel is open.
    Take({0, -1}, {9, 0}, 3);
    UIRoot::Inst->Close<OrderPanel>();
    engine->Tick(kFrame);
    p = Open();
    Seconds(3);
    EXPECT_EQ(Shown(p), "lost");
    EXPECT_EQ(Txt(p->TimeValue), "00:00");
}

TEST_F(OrderPanelTest, CollectingPaysTheCoinsAtOnceTheMoneyAfterTheFlyInAndCloses) {
    Start();
    Won();
    OrderPanel* p = Open();
    // The listener below holds this local by reference, which is why it is taken off at the end of
    // the test body.
    int finished = 0;
    EvtDispatcher::AddListener(Events::OnOrderFinish,
                               EvtHandler::Lambda(this, [&](const EvtArgs&) { ++finished; }));
    float money = world().Money, coins = world().Coin;
    Press(p->RewardBtn);
    // Coins and money arrive at different moments: 20 coins with the press, 1000 money only after
    // the icons have flown in. The panel is already gone by then, so the payment must not depend
    // on it staying open.
    EXPECT_FLOAT_EQ(world().Coin, coins + 20);
    EXPECT_FLOAT_EQ(world().Money, money) << "the money is credited when the icons land";
    EXPECT_EQ(Opened(), nullptr);
    Play(2.f);
    EXPECT_FLOAT_EQ(world().Money, money + 1000);
    EXPECT_EQ(Opened(), nullptr);
    // One press gives one finish event, even though the payout is spread over time.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(model().HasOrder());
    EXPECT_TRUE(Sent("world1:order:finishorder"));

    p = Open();
    EXPECT_TRUE(Active(p->ListTra)) << "the next opening shows the fresh offers";
    EXPECT_EQ(p->OrderItemComs[0]->Order.ItemIndexs, model().OrderItems()[0].ItemIndexs);
    EvtDispatcher::RemoveListener(Events::OnOrderFinish, EvtHandler::Lambda(this, [](const EvtArgs&) {}));
}

TEST_F(OrderPanelTest, DoubleRewardPaysTwiceAfterAVideoAndOnceWithout) {
    struct Case {
        eng::AdMode mode;
        float times;
    };
    for (Case c :
         {Case{eng::AdMode::Watch, 2}, Case{eng::AdMode::Close, 1}, Case{eng::AdMode::Unavailable, 1}}) {
        SCOPED_TRACE(eng::ToString(c.mode));
        // Only the first round boots the world; later ones find the main panel in place and just
        // start a new order with Won.
        if (!panel) Start();
        sdk->SetMode(c.mode);
        Play(0.1f);
        Won();
        OrderPanel* p = Open();
        // Read anew in each round, since the payouts of earlier rounds are still in the balances.
        float money = world().Money, coins = world().Coin;
        if (c.mode == eng::AdMode::Unavailable) {
            EXPECT_FALSE(p->DoubleBtn->interactable) << "greyed while no video can be shown";
            // The callback is called directly because the button does not accept presses now. It
            // must still pay the single reward, so the player does not lose it for lack of a
            // video.
            p->DoubleBtnCB();  // what a press would do were it let through
        } else {
            Press(p->DoubleBtn);
        }
        WatchAd();
        Play(2.f);
        // A watched video gives 2000 money and 40 coins; the other two outcomes give 1000 and 20.
        EXPECT_FLOAT_EQ(world().Money, money + 1000 * c.times);
        EXPECT_FLOAT_EQ(world().Coin, coins + 20 * c.times);
        EXPECT_EQ(Opened(), nullptr);
        EXPECT_FALSE(model().HasOrder());
    }
}

// All three attempts work on the same lost order. The two that change nothing run first, so the
// last one still finds it lost.
TEST_F(OrderPanelTest, MoreTimeAfterAVideoRenewsALostOrderOtherwiseNothing) {
    Start(eng::AdMode::Close);
    Lost();
    OrderPanel* p = Open();
    EXPECT_EQ(Shown(p), "lost");
    Press(p->AddTimeBtn);
    WatchAd();
    EXPECT_TRUE(model().IsLost()) << "a video closed early gives nothing";
    EXPECT_EQ(Shown(p), "lost");

    sdk->SetMode(eng::AdMode::Unavailable);
    Play(0.1f);
    p->AddTimeBtnCB();
    WatchAd();
    EXPECT_TRUE(model().IsLost()) << "no video, no time";

    sdk->SetMode(eng::AdMode::Watch);
    Play(0.1f);
    Press(p->AddTimeBtn);
    WatchAd();
    ASSERT_TRUE(model().IsRunning());
    // The renewed order has a full 600 seconds, shown as "10:00", and the two pieces made before
    // the loss still count.
    EXPECT_FLOAT_EQ(model().GetRemainingTime(), 600);
    EXPECT_EQ(world().OrderInfo.FinishItemNums, (std::vector<int>{2, 0}));
    EXPECT_EQ(Shown(p), "running");
    EXPECT_EQ(Txt(p->TimeValue), "10:00");
    EXPECT_TRUE(Sent("world1:adsuccess:ordertime"));
}

TEST_F(OrderPanelTest, GivingUpPaysNothingAndClosingKeepsEverything) {
    Start();
    Lost();
    OrderPanel* p = Open();
    Press(p->CloseBtn);
    EXPECT_EQ(Opened(), nullptr);
    EXPECT_TRUE(model().IsLost()) << "closing leaves the order as it was";

    // The lost order is still in the model after closing, so the reopened panel can offer to give
    // it up.
    p = Open();
    float money = world().Money, coins = world().Coin;
    Press(p->CancelBtn);
    // Waits as long as the payout tests do, so money credited late by a fly-in would be noticed
    // too.
    Play(2.f);
    EXPECT_EQ(Opened(), nullptr);
    EXPECT_FALSE(model().HasOrder());
    EXPECT_FLOAT_EQ(world().Money, money);
    EXPECT_FLOAT_EQ(world().Coin, coins);
    EXPECT_TRUE(Sent("world1:order:failure"));
}

TEST_F(OrderPanelTest, CoinCounterAndMachineLookFollowTheWorld) {
    Start();
    // Set before the panel opens. The rank is used as child index inside the world's entry, so
    // rank 2 must light child 2.
    DataContral::CurrentWorld()->Income.Info->Rank = 2;
    // Counted while only the main panel is open, so its own listeners are part of the number that
    // must be reached again after closing.
    size_t coinListeners = EvtDispatcher::ListenerCount(Events::OnCoinChange);
    size_t timeListeners = EvtDispatcher::ListenerCount(Events::OnOrderTimeChange);
    Take({0, -1}, {2, 0}, 10);
    OrderPanel* p = Open();
    EXPECT_EQ(Txt(p->CoinNumTxt), UIRoot::GetNumStr(world().Coin, 0));
    panel->SetCoin(1234);
    EXPECT_EQ(Txt(p->CoinNumTxt), UIRoot::GetNumStr(world().Coin, 0));
    EXPECT_EQ(ActiveChild(p->Machine), 0);
    EXPECT_EQ(ActiveChild(p->Machine->GetChild(0)), 2);

    // After closing, the panel hears nothing more.
    UIRoot::Inst->Close<OrderPanel>();
    engine->Tick(kFrame);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnCoinChange), coinListeners);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnOrderTimeChange), timeListeners);
    // Both events are raised once more with the panel gone; a listener left behind would be run
    // here on a closed panel.
    panel->SetCoin(1);
    Seconds(2);
}

TEST_F(OrderPanelTest, AVideoOutcomeArrivingAfterAnotherOfferWasTakenChangesNothing) {
    Start();
    OrderPanel* p = Open();
    // Copied before the presses, so the final comparison does not depend on what the card holds
    // later.
    OrderItem plain = p->OrderItemComs[0]->Order;
    ASSERT_FALSE(plain.NeedAD);
    Press(p->OrderItemComs[2]->ADButton);
    Play(1.1f);  // the video has closed; its outcome comes half a second later
    // A time scale of 1 shows that the video has closed and the game runs again, so another offer
    // can be taken before the outcome arrives.
    ASSERT_FLOAT_EQ(engine->timeScale(), 1.f);
    Press(p->OrderItemComs[0]->ClamBtn);
    ASSERT_TRUE(model().IsRunning());
    Play(1.f);
    // Proves that the late outcome did arrive. Without this, the unchanged order below could
    // simply mean that nothing had happened yet.
    EXPECT_TRUE(Sent("world1:adsuccess:advancedorders"));
    EXPECT_EQ(model().CurrentItem()->ItemIndexs, plain.ItemIndexs);
    EXPECT_FLOAT_EQ(model().CurrentItem()->Time, plain.Time);
}
