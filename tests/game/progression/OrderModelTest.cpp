/*
 * Drives OrderModel through the fixture's game state and checks the life of an order: offers are
 * drawn from the table rows, one is taken, items and seconds are counted against it, and it ends
 * won or lost until Finish clears it. Time and production reach the model only as events, which
 * Tick and Item raise and the current world's order acts on. What the model announces in turn
 * lands in the fixture's log, and TakeRaised empties that log, so tests call it before a step to
 * see that step's events alone. The fixture rebuilds the shared player state for each test, but
 * passes of a loop inside one test share it, so those end their order before the next pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Json.h"
#include "tests/game/progression/OrderFixture.h"

namespace {
using Strings = std::vector<std::string>;
class OrderModelTest : public OrderFixture {};
}  // namespace

TEST_F(OrderModelTest, DrawnOffersFollowTheirRowsAndTheUnlockedKinds) {
    struct Case {
        int itemIndex;
        int kinds;  // kinds an offer may ask for
    };
    // The kinds open to an order are ItemIndex + 1, capped at eight: index 4 opens kinds 0 to 4,
    // while index 12 still opens only 0 to 7.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{4, 5}, Case{7, 8}, Case{12, 8}}) {
        world().Info->ItemIndex = c.itemIndex;
        std::set<int> seen;
        // Each pass gives 450 first kinds, three per draw. The rarest, kind 7 in row 0, weighs 3
        // of 52, and the other rows favour it more, so with draws in proportion to weight a kind
        // missing from the set by chance is practically impossible.
        for (int draw = 0; draw < 150; ++draw) {
            order().CreatItems();
            const std::vector<OrderItem>& offers = *order().orderItems;
            ASSERT_EQ(offers.size(), 3u);
            for (size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE("ItemIndex " + std::to_string(c.itemIndex) + ", offer " + std::to_string(i));
                const OrderItem& o = offers[i];
                ASSERT_EQ(o.ItemIndexs.size(), 2u);
                ASSERT_EQ(o.ItemNums.size(), 2u);
                EXPECT_GE(o.ItemIndexs[0], 0);
                EXPECT_LT(o.ItemIndexs[0], c.kinds);
                seen.insert(o.ItemIndexs[0]);
                const ::OrderData& row = order().Data[i];
                EXPECT_GE(o.ItemNums[0], row.neednum1(0));
                // The second number of a table range is exclusive: {20, 41} yields 20 to 40.
                EXPECT_LT(o.ItemNums[0], row.neednum1(1));
                EXPECT_GE(o.RewardCoinNum, row.coinreward(0));
                EXPECT_LT(o.RewardCoinNum, row.coinreward(1));
                // The 100 is the EarningSpeed the fixture gives every world, so row 0 pays 100 * 2
                // = 200 and row 2 pays 800.
                EXPECT_FLOAT_EQ(o.RewardMoneyNum, 100.f * static_cast<float>(row.moneyreward()));
                EXPECT_FLOAT_EQ(o.Time, row.needtime());
                EXPECT_EQ(o.NeedAD, i == 2);
                bool twoKinds = i > 0 && c.kinds > 1;  // row 0 asks for one kind whatever is unlocked
                if (twoKinds) {
                    EXPECT_NE(o.ItemIndexs[1], o.ItemIndexs[0]);
                    EXPECT_GE(o.ItemIndexs[1], 0);
                    EXPECT_LT(o.ItemIndexs[1], c.kinds);
                    EXPECT_GE(o.ItemNums[1], row.neednum2(0));
                    EXPECT_LT(o.ItemNums[1], row.neednum2(1));
                } else {
                    // Both lists keep two entries even for a one-kind order. The empty slot holds
                    // -1 because 0 is a real kind, and its number is 0 so that it adds nothing to
                    // the total asked.
                    EXPECT_EQ(o.ItemIndexs[1], -1);
                    EXPECT_EQ(o.ItemNums[1], 0);
                }
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.kinds) << "every unlocked kind comes up";
    }
}

TEST_F(OrderModelTest, OffersAreDrawnOnFirstRequestAndTheFirstOrderLeadsWhileFlagged) {
    EXPECT_FALSE(order().orderItems.has_value());
    std::vector<OrderItem>& offers = order().OrderItems();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(&order().OrderItems(), &offers) << "a second request keeps the offers";
    // No row yields a negative time, so finding -7 again proves that the second request did not
    // redraw.
    offers[1].Time = -7;
    EXPECT_EQ(order().OrderItems()[1].Time, -7);

    DataContral::playerData->IsFristOrder = true;
    // Several redraws in a row show that drawing does not use up the flag. The fixed order takes
    // slot 0 in place of row 0's offer, and slot 1 still has the 300 s of its own row.
    for (int redraw = 0; redraw < 3; ++redraw) {
        order().CreatItems();
        const OrderItem& first = order().OrderItems()[0];
        EXPECT_FLOAT_EQ(first.Time, 120);
        EXPECT_FLOAT_EQ(first.RewardMoneyNum, 500);
        EXPECT_FLOAT_EQ(first.RewardCoinNum, 30);
        EXPECT_EQ(first.ItemIndexs, (std::vector<int>{1, -1}));
        EXPECT_EQ(first.ItemNums, (std::vector<int>{30, 0}));
        EXPECT_FALSE(first.NeedAD);
        EXPECT_FLOAT_EQ(order().OrderItems()[1].Time, 300) << "the other slots keep their rows";
    }
    DataContral::playerData->IsFristOrder = false;
    order().CreatItems();
    EXPECT_FLOAT_EQ(order().OrderItems()[0].Time, 180);
}

TEST_F(OrderModelTest, TheFixedFirstOrderIsOfferedUntilAnOrderIsTaken) {
    // Without the order tutorial nothing else clears the flag: the fixed order would lead every
    // offer list of the game.
    DataContral::playerData->IsFristOrder = true;
    order().CreatItems();
    // This is a copy, so it stays valid when the offer list is redrawn.
    OrderItem first = order().OrderItems()[0];
    ASSERT_FLOAT_EQ(first.Time, 120);
    order().ReceivingOrder(first);
    EXPECT_FALSE(DataContral::playerData->IsFristOrder);
    // Finish draws new offers itself, so the next line sees row 0's 180 s without another
    // CreatItems.
    order().Finish(true);
    EXPECT_FLOAT_EQ(order().OrderItems()[0].Time, 180) << "slot 0 is drawn from its row again";
}

TEST_F(OrderModelTest, TakingAnOfferStartsItsClockAndCounts) {
    EXPECT_FALSE(order().HasOrder());
    // A nonzero idle count is planted so that the reset to 0 by ReceivingOrder can be seen.
    order().ChangeItemTime = 200;
    order().ReceivingOrder(Offer({2, 5}, {3, 2}, 60));
    EXPECT_TRUE(order().HasOrder());
    EXPECT_TRUE(order().IsRunning());
    EXPECT_EQ(info().FinishItemNums, (std::vector<int>{0, 0}));
    EXPECT_FLOAT_EQ(info().DurationTime, 0);
    EXPECT_FLOAT_EQ(order().GetRemainingTime(), 60);
    EXPECT_EQ(order().ChangeItemTime, 0);
    // Without a number the event stands for the order as a whole. Counted items add the index of
    // the order line, so kind 5 of {2, 5} shows up below as "(1)".
    EXPECT_EQ(TakeRaised(), (Strings{"OnOrderTimeChange", "OnOrderItemNumChange"}));
    EXPECT_EQ(Analytics().back(), "world1:order:startorder");

    Item(3, 4);  // a kind the order does not ask for
    EXPECT_EQ(info().FinishItemNums, (std::vector<int>{0, 0}));
    EXPECT_TRUE(TakeRaised().empty());

    // Three items arrive where two are asked: the third leaves the count at 2 but still raises its
    // event. Progress is then (0 + 2) / (3 + 2).
    Item(5, 3);
    EXPECT_EQ(info().FinishItemNums, (std::vector<int>{0, 2})) << "counts never pass the asked number";
    EXPECT_EQ(TakeRaised(),
              (Strings{"OnOrderItemNumChange(1)", "OnOrderItemNumChange(1)", "OnOrderItemNumChange(1)"}));
    EXPECT_FLOAT_EQ(order().Progress(), 2.f / 5.f);
    EXPECT_TRUE(order().IsRunning());
    Item(2, 2);
    EXPECT_TRUE(order().IsRunning());
    Tick(10);
    EXPECT_FLOAT_EQ(order().GetRemainingTime(), 50);
    // The third item of kind 2 fills the last open line, 3 of 3 beside 2 of 2, and only then is
    // the order won.
    Item(2);
    EXPECT_TRUE(order().IsWon());
    EXPECT_FLOAT_EQ(order().Progress(), 1);
    Tick(5);
    EXPECT_FLOAT_EQ(order().GetRemainingTime(), 50) << "a won order's clock stands still";
    Item(2);
    EXPECT_EQ(info().FinishItemNums, (std::vector<int>{3, 2}));
}

TEST_F(OrderModelTest, OneKindOrderIsWonWhenItsOnlyCountIsMet) {
    order().ReceivingOrder(Offer({1, -1}, {4, 0}, 30));
    Item(1, 3);
    EXPECT_FLOAT_EQ(order().Progress(), 3.f / 4.f);
    EXPECT_TRUE(order().IsRunning());
    Item(1);
    EXPECT_TRUE(order().IsWon());
    EXPECT_FALSE(order().IsLost());
}

TEST_F(OrderModelTest, TheClockLosesAnOrderAndStopsThere) {
    order().ReceivingOrder(Offer({0, -1}, {10, 0}, 3));
    TakeRaised();
    Tick(2);
    EXPECT_TRUE(order().IsRunning());
    // The order is lost when the elapsed time reaches the limit, 3 of 3 s, not one second later.
    // That last tick still raises its time event, which makes three in all.
    Tick();
    EXPECT_TRUE(order().IsLost());
    EXPECT_EQ(TakeRaised(), (Strings(3, "OnOrderTimeChange")));
    Tick(4);
    EXPECT_FLOAT_EQ(info().DurationTime, 3);
    EXPECT_TRUE(TakeRaised().empty()) << "a lost order waits for the player";
    Item(0);
    EXPECT_EQ((*info().FinishItemNums)[0], 0);
}

TEST_F(OrderModelTest, LastItemAndTimeOutInTheSameSecondGoToWhicheverComesFirst) {
    for (bool itemFirst : {true, false}) {
        SCOPED_TRACE(itemFirst ? "item first" : "tick first");
        order().ReceivingOrder(Offer({0, -1}, {5, 0}, 10));
        // Four of five items and nine of ten seconds leave both outcomes one event away. Whichever
        // event comes first settles the order, and the other then changes nothing.
        Item(0, 4);
        Tick(9);
        ASSERT_TRUE(order().IsRunning());
        if (itemFirst) {
            Item(0);
            Tick();
        } else {
            Tick();
            Item(0);
        }
        EXPECT_EQ(order().IsWon(), itemFirst);
        EXPECT_EQ(order().IsLost(), !itemFirst);
        EXPECT_EQ((*info().FinishItemNums)[0], itemFirst ? 5 : 4);
        // Clears the settled order and its counts before the second pass.
        order().Finish(itemFirst);
    }
}

TEST_F(OrderModelTest, AnotherWorldsOrderStandsStill) {
    // Index 1 is the world with id 2, as ids start at 1. Its order can be taken while world 1 is
    // current, but ticks and items pass it by until CurrentWorldId changes.
    order(1).ReceivingOrder(Offer({0, -1}, {5, 0}, 10));
    order(1).ChangeItemTime = 0;
    Tick(20);
    Item(0, 3);
    EXPECT_FLOAT_EQ(info(1).DurationTime, 0);
    EXPECT_EQ((*info(1).FinishItemNums)[0], 0);
    EXPECT_EQ(order(0).ChangeItemTime, 20) << "world 1, the current one, counts its idle time";

    DataContral::playerData->CurrentWorldId = 2;
    Tick(2);
    Item(0);
    EXPECT_FLOAT_EQ(info(1).DurationTime, 2);
    EXPECT_EQ((*info(1).FinishItemNums)[0], 1);
    EXPECT_EQ(order(0).ChangeItemTime, 20);
}

TEST_F(OrderModelTest, TimeAwayAdvancesOnlyARunningOrder) {
    // A running order with 50 s left, given more time away than that, is lost.
    order().ReceivingOrder(Offer({0, -1}, {5, 0}, 60));
    Tick(10);
    TakeRaised();
    order().SetOfflineTime(30);
    EXPECT_FLOAT_EQ(order().GetRemainingTime(), 20);
    EXPECT_TRUE(order().IsRunning());
    // Three hours against the 20 s left: the remaining time stops at 0 instead of going negative.
    // Each call raises one time event, however many seconds it covers.
    order().SetOfflineTime(3 * 3600);
    EXPECT_TRUE(order().IsLost());
    EXPECT_FLOAT_EQ(order().GetRemainingTime(), 0);
    EXPECT_EQ(TakeRaised(), (Strings(2, "OnOrderTimeChange")));

    // A won, a lost and an absent order do not move.
    float lostAt = info().DurationTime;
    order().SetOfflineTime(100);
    EXPECT_FLOAT_EQ(info().DurationTime, lostAt);
    // Taking an offer replaces the lost order directly, with no Finish in between.
    order().ReceivingOrder(Offer({0, -1}, {1, 0}, 60));
    Item(0);
    ASSERT_TRUE(order().IsWon());
    TakeRaised();
    order().SetOfflineTime(100);
    EXPECT_FLOAT_EQ(order().GetRemainingTime(), 60);
    EXPECT_TRUE(order().IsWon());
    order().Finish(true);
    TakeRaised();
    order().SetOfflineTime(100);
    EXPECT_FALSE(order().HasOrder());
    EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(OrderModelTest, ClockSetBackGivesNoTimeBack) {
    order().ReceivingOrder(Offer({0, -1}, {5, 0}, 60));
    Tick(50);
    TakeRaised();
    // A negative span is ignored and raises nothing. Added as it stands, it would turn 50 s
    // elapsed into -3550 and give the order an extra hour.
    order().SetOfflineTime(-3600);
    EXPECT_FLOAT_EQ(info().DurationTime, 50);
    EXPECT_FLOAT_EQ(order().GetRemainingTime(), 10);
    EXPECT_TRUE(TakeRaised().empty());
    Tick(10);
    EXPECT_TRUE(order().IsLost()) << "the order still runs out on time";
}

TEST_F(OrderModelTest, MoreTimeReplacesTheAllowanceAndKeepsTheCounts) {
    order().ReceivingOrder(Offer({0, 3}, {5, 2}, 30));
    Item(0, 2);
    Item(3);
    Tick(30);
    ASSERT_TRUE(order().IsLost());
    TakeRaised();
    bool runningWhenHeard = false;
    // Registered after the order was lost, so the one raise it hears before the check comes from
    // inside AddTime. The order must already be running again when that event goes out.
    EvtDispatcher::AddListener(
        Events::OnOrderTimeChange,
        EvtHandler::Lambda(
            this, [&](const EvtArgs&) { runningWhenHeard = order().IsRunning(); }, 99));
    // AddTime starts the clock anew with the given seconds as the whole limit, which is why the
    // order lasts exactly 599 + 1 ticks more.
    order().AddTime(600);
    EXPECT_TRUE(order().IsRunning());
    EXPECT_TRUE(runningWhenHeard) << "listeners never see the renewed order as won";
    EXPECT_FLOAT_EQ(order().GetRemainingTime(), 600) << "600 s from now, not 630";
    EXPECT_EQ(info().FinishItemNums, (std::vector<int>{2, 1}));
    EXPECT_EQ(TakeRaised(), (Strings{"OnOrderTimeChange", "OnOrderItemNumChange"}));
    Tick(599);
    EXPECT_TRUE(order().IsRunning());
    Tick();
    EXPECT_TRUE(order().IsLost());
}

TEST_F(OrderModelTest, FinishingReportsDrawsFreshOffersAndClearsTheOrder) {
    for (bool success : {true, false}) {
        SCOPED_TRACE(success ? "won" : "lost");
        order().OrderItems()[0].Time = -1;  // marks the old offers
        order().ReceivingOrder(Offer({0, -1}, {1, 0}, 5));
        if (success)
            Item(0);
        else
            Tick(5);
        TakeRaised();
        order().Finish(success);
        EXPECT_FALSE(order().HasOrder());
        EXPECT_FLOAT_EQ(order().OrderItems()[0].Time, 180) << "fresh offers";
        Strings expected{"OnOrderTimeChange", "OnOrderItemNumChange"};
        // Only a won order raises OnOrderFinish, and it comes before the two refresh events that
        // both outcomes share.
        if (success) expected.insert(expected.begin(), "OnOrderFinish");
        EXPECT_EQ(TakeRaised(), expected);
        EXPECT_EQ(Analytics().back(), success ? "world1:order:finishorder" : "world1:order:failure");
    }
    size_t sent = analytics->count();
    // With no order left, Finish does nothing: no event, no analytics line and no change to the
    // offers' events.
    order().Finish(true);
    EXPECT_TRUE(TakeRaised().empty()) << "finishing twice pays no second mission count";
    EXPECT_EQ(analytics->count(), sent);
}

TEST_F(OrderModelTest, IdleOffersAreRedrawnEvery301Seconds) {
    order().OrderItems()[0].Time = -1;
    // The redraw comes when the idle count passes 300, not when it reaches it, and the count then
    // starts again from 0.
    Tick(300);
    EXPECT_FLOAT_EQ(order().OrderItems()[0].Time, -1);
    Tick();
    EXPECT_FLOAT_EQ(order().OrderItems()[0].Time, 180);
    EXPECT_EQ(order().ChangeItemTime, 0);

    // Taking an order restarts the idle count; it stands still while the order lasts.
    Tick(100);
    order().ReceivingOrder(Offer({0, -1}, {1, 0}, 1000));
    // The 1000 s limit outlasts these ticks, so the order is still running and can be won
    // afterwards.
    Tick(400);
    EXPECT_EQ(order().ChangeItemTime, 0);
    Item(0);
    order().Finish(true);
    // Finish has just drawn offers, so the mark has to be set again to make the next redraw
    // visible.
    order().OrderItems()[0].Time = -1;
    Tick(300);
    EXPECT_FLOAT_EQ(order().OrderItems()[0].Time, -1) << "the first redraw after a finish comes 301 s later";
    Tick();
    EXPECT_FLOAT_EQ(order().OrderItems()[0].Time, 180);
}

TEST_F(OrderModelTest, TakenOrderResumesFromTheSavedRecordOffersDoNot) {
    order().ReceivingOrder(Offer({1, 2}, {6, 4}, 90, 250, 12, true));
    Item(1, 2);
    Tick(15);
    // Makes sure offers exist at the moment of saving, so their absence after the reload shows
    // that they are not part of the record.
    order().OrderItems();
    eng::Json saved = DataContral::playerData->ToJson();

    // The model works directly on the player record, so it is dropped before that record is
    // replaced, and a new one is built on the restored data.
    DataContral::Player.reset();
    auto restored = std::make_shared<PlayerInfo>();
    restored->InitDefault();
    restored->Fill(saved);
    DataContral::playerData = restored;
    DataContral::Player = std::make_shared<PlayerModel>(*restored);
    EXPECT_FALSE(order().orderItems.has_value());
    ASSERT_TRUE(order().IsRunning());
    EXPECT_EQ(order().CurrentItem()->ItemIndexs, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(order().CurrentItem()->RewardMoneyNum, 250);
    EXPECT_TRUE(order().CurrentItem()->NeedAD);
    EXPECT_FLOAT_EQ(order().GetRemainingTime(), 75);
    EXPECT_EQ(info().FinishItemNums, (std::vector<int>{2, 0}));
    // The rebuilt model hears item events and goes on from the saved counts, 0 to 1 for kind 2.
    Item(2);
    EXPECT_EQ(info().FinishItemNums, (std::vector<int>{2, 1}));
}

TEST_F(OrderModelTest, BrokenRecordsAndTablesDoNotCrash) {
    // A saved order cut short: one kind listed, no counts.
    OrderItem cut;
    cut.ItemIndexs = {0};
    cut.ItemNums = {2};
    cut.Time = 10;
    info().OrderItem = cut;
    info().IsDoing = true;
    info().FinishItemNums.reset();
    EXPECT_FLOAT_EQ(order().Progress(), 0);
    // Missing counts are treated as zeros and the absent second line as nothing to fill, so two
    // items of kind 0 are enough to win.
    Item(0, 2);
    EXPECT_TRUE(order().IsWon());
    order().Finish(true);

    // Rows without a positive weight among the unlocked kinds, and fewer than three rows.
    order().Data.resize(2);
    order().Data[0].clear_weight();
    order().Data[1].clear_weight();
    order().Data[1].add_weight(0);
    // A row with no weights and a row whose only weight is 0 both fall back to kind 0 alone. The
    // offer list is as long as the table, here two.
    order().CreatItems();
    ASSERT_EQ(order().OrderItems().size(), 2u);
    for (const OrderItem& o : order().OrderItems()) EXPECT_EQ(o.ItemIndexs, (std::vector<int>{0, -1}));
    order().Data.clear();
    DataContral::playerData->IsFristOrder = true;
    order().CreatItems();
    ASSERT_EQ(order().OrderItems().size(), 1u) << "the first order needs no row";
    EXPECT_FLOAT_EQ(order().OrderItems()[0].Time, 120);
}
