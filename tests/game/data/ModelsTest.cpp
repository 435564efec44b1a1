/*
 * Tests the player, world and home models on small tables whose prices and values can be worked
 * out by hand. The fixture fills the DataContral statics directly instead of loading a store:
 * first the tables, then a default PlayerInfo, then a PlayerModel built on that record. The models
 * work on the record itself, so a test may set fields through data() and ask the model, or change
 * the model and look at the record, while listeners count the raised events. A second fixture adds
 * an engine with analytics and the SDKManager for behaviour that involves them.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/platform/SDKManager.h"
#include "tests/game/data/DataTestTables.h"

namespace {
// A fresh player on the small exact tables; counts the model events.
class ModelsTest : public ::testing::Test {
  protected:
    // Reading an event that was never raised inserts a 0, so the tests can compare counts without
    // looking for the key first.
    std::map<Events, int> raised;
    // Only these four are counted. A test that checks another event has to add it here and adjust
    // the array size.
    const Events watched[4] = {Events::OnUpIncome, Events::OnUpSpeed, Events::HomeMoneyUpdata,
                               Events::OnHomeItemLvUp};

    void SetUp() override {
        DataContral::Reset();
        DataContral::ExcleData = std::make_shared<GameConfigurations>(datatest::SmallTables());
        DataContral::playerData = std::make_shared<PlayerInfo>();
        DataContral::playerData->InitDefault();
        // The model is given the record by reference, so playerData has to be set first and must
        // not be swapped for another object while this model is in use.
        DataContral::Player = std::make_shared<PlayerModel>(*DataContral::playerData);
        for (Events e : watched)
            EvtDispatcher::AddListener(e, EvtHandler::Lambda(
                                              this, [this, e](const EvtArgs&) { ++raised[e]; }, int(e)));
    }
    void TearDown() override {
        // The body differs from the one added in SetUp, so the two can be matched only by this and
        // int(e). Both have to stay the same in both places, or a listener would be left pointing
        // at a destroyed fixture.
        for (Events e : watched)
            EvtDispatcher::RemoveListener(e, EvtHandler::Lambda(
                                                 this, [](const EvtArgs&) {}, int(e)));
        DataContral::Reset();
    }
    PlayerModel& player() { return *DataContral::Player; }
    PlayerInfo& data() { return *DataContral::playerData; }
    // Counts from 0, while world IDs and CurrentWorldId count from 1: world(1) is the world with
    // ID 2.
    WorldModel& world(int i = 0) { return *player().WorldModels[static_cast<size_t>(i)]; }
};
}  // namespace

TEST_F(ModelsTest, FullRankWaitsForAdvancement) {
    BaseItemModel& income = world().Income;
    income.SetLV(10);
    EXPECT_EQ(income.MaxLv(), 10);
    // At the limit of the rank a further level is refused without an event. Only Advanced opens
    // the next range.
    income.AddLV();
    EXPECT_EQ(income.LV(), 10);
    EXPECT_EQ(raised[Events::OnUpIncome], 0);
    EXPECT_FLOAT_EQ(income.Progress(), 1.f);
    EXPECT_TRUE(income.CanAdvanced());
    income.Advanced();
    EXPECT_EQ(income.Rank(), 1);
    EXPECT_EQ(data().WorldInfos[0].Income.Rank, 1);  // the model works on the record itself
    EXPECT_EQ(income.MaxLv(), 30);
    // Progress is measured within the rank: (10 - 10) / (30 - 10) = 0 here, and 1 / 20 one level
    // later.
    EXPECT_FLOAT_EQ(income.Progress(), 0.f);
    EXPECT_FALSE(income.CanAdvanced());
    income.AddLV();
    EXPECT_EQ(income.LV(), 11);
    EXPECT_FLOAT_EQ(income.Progress(), 1.f / 20.f);
    EXPECT_EQ(raised[Events::OnUpIncome], 1);
}

TEST_F(ModelsTest, LastRankIsFinal) {
    BaseItemModel& income = world().Income;
    // The limits are 10, 30 and 80 for ranks 0, 1 and 2, so rank 2 is the last one and 80 the
    // final level.
    income.Info->Rank = 2;
    income.SetLV(80);
    EXPECT_TRUE(income.IsMax());
    EXPECT_FALSE(income.CanAdvanced());
    income.Advanced();  // no rank after the last: it stays
    EXPECT_EQ(income.Rank(), 2);
    EXPECT_EQ(income.MaxLv(), 80);
    income.SetLV(79);
    EXPECT_FALSE(income.IsMax());
}

TEST_F(ModelsTest, EachItemRaisesItsOwnEvent) {
    world().Speed.AddLV();
    world().BuyGear.AddLV();
    world().Income.AddLV();
    EXPECT_EQ(raised[Events::OnUpSpeed], 1);
    EXPECT_EQ(raised[Events::OnUpIncome], 1);
    // No event of BuyGear is among the watched ones, so its level is checked instead. The counts
    // of 1 above also show that it raised neither of the other two events.
    EXPECT_EQ(world().BuyGear.LV(), 1);
}

TEST_F(ModelsTest, CurvesAreReadByLevel) {
    WorldModel& w = world();
    w.Income.SetLV(3);
    // From the table formulas: 10 + 2 x 3 = 16, and a price of 100 + 3 = 103.
    EXPECT_FLOAT_EQ(w.Income.Value(), 16.f);
    EXPECT_FLOAT_EQ(w.Income.Consume(), 103.f);
    w.BuyGear.SetLV(399);
    EXPECT_FLOAT_EQ(w.BuyGear.Consume(), 4000.f);
    w.BuyGear.SetLV(5000);  // past the end of the content: the last row, never outside the table
    // The last row is level 400, with a price of 10 x 401 = 4010.
    EXPECT_FLOAT_EQ(w.BuyGear.Consume(), 4010.f);
    w.Speed.SetLV(20);
    EXPECT_FLOAT_EQ(w.Speed.Value(), 2.8f);
    EXPECT_FLOAT_EQ(w.CurrentSpeedData().gearspeed(), 20.f);
    BaseItemModel other;
    // 7 is none of the kinds that have a curve, so both value and price fall back to 1.
    other.Init(7, w.Income.Info[0], {10});
    EXPECT_EQ(other.Value(), 1.f);
    EXPECT_EQ(other.Consume(), 1.f);
}

TEST_F(ModelsTest, ValueTexts) {
    WorldModel& w = world();
    w.Speed.SetLV(0);
    EXPECT_EQ(w.Speed.ValueStr(), "+0%") << "a new world shows no negative bonus";
    w.Speed.SetLV(1);
    EXPECT_EQ(w.Speed.ValueStr(), "+0%");
    // The text is one percent below the level: level 1 reads 0 and level 12 reads 11. Level 0 is
    // held at 0 instead of showing -1.
    w.Speed.SetLV(12);
    EXPECT_EQ(w.Speed.ValueStr(), "+11%");
    EXPECT_EQ(w.BuyGear.ValueStr(), "");
    // Income shows the gain over level 0, whose curve value is 10, so 12 reads as 2.
    w.Income.SetLV(1);  // curve value 12
    EXPECT_EQ(w.Income.ValueStr(), "+2");
    w.Income.SetLV(0);
    EXPECT_EQ(w.Income.ValueStr(), "+0");
    w.Income.SetLV(80);  // 170 - 10
    EXPECT_EQ(w.Income.ValueStr(), "+160");
}

TEST_F(ModelsTest, AffordabilityUsesTheCurrentWorldsMoney) {
    WorldModel& w = world();
    w.Income.SetLV(0);  // price 100
    data().WorldInfos[0].Money = 100;
    EXPECT_TRUE(w.Income.CanUp());
    data().WorldInfos[0].Money = 99.9f;
    EXPECT_FALSE(w.Income.CanUp());
    // The item still belongs to world 1, which has only 99.9. It becomes affordable because the
    // money looked at is that of the current world, now 500 against a price of 100.
    data().CurrentWorldId = 2;
    data().WorldInfos[1].Money = 500;
    EXPECT_TRUE(w.Income.CanUp());
}

TEST_F(ModelsTest, WorldModelBuildsItemsAndCounts) {
    EXPECT_EQ(world(0).ID, 1);
    EXPECT_EQ(world(1).ID, 2);
    ASSERT_EQ(world(0).NewItemData.size(), 3u);
    // The rows of the two worlds alternate in the table. Each world picks out its own and keeps
    // their order, so Log, Sausage and Bamboo get the indices 0 to 2.
    EXPECT_EQ(world(0).NewItemData[2].name(), "Bamboo");
    ASSERT_EQ(world(1).NewItemData.size(), 2u);
    for (const auto& row : world(1).NewItemData) EXPECT_EQ(row.worldid(), 2);
    EXPECT_EQ(data().WorldInfos[0].CuttingItemNum, std::vector<int>(8, 0));

    WorldInfo stored;
    stored.InitDefault();
    // Counts that are already stored are kept as they are, even though the list is shorter than
    // the 8 passed to Init. Only an absent list is filled with zeros.
    stored.CuttingItemNum = std::vector<int>{4, 5};
    WorldModel kept;
    kept.Init(1, stored, 8);
    EXPECT_EQ(stored.CuttingItemNum, (std::vector<int>{4, 5}));

    WorldInfo& info = data().WorldInfos[0];
    info.CurrentItemIndex = 1;
    world(0).AddCuttingItemNum();
    world(0).AddCuttingItemNum();
    EXPECT_EQ((*info.CuttingItemNum)[1], 2);
    info.CurrentItemIndex = 9;  // beyond the stored list: it grows
    world(0).AddCuttingItemNum();
    // Index 9 needs ten entries. The new ones start at 0, so the first item counted there gives 1.
    EXPECT_EQ(info.CuttingItemNum->size(), 10u);
    EXPECT_EQ((*info.CuttingItemNum)[9], 1);
}

TEST_F(ModelsTest, NextItemUnlockNeedsBothPrices) {
    WorldModel& w = world(1);  // Coconut: 400 money, 5 coins
    WorldInfo& info = *w.Info;
    info.Money = 400;
    info.Coin = 4;
    EXPECT_FALSE(w.CanUnlockNewItem());
    info.Coin = 5;
    EXPECT_TRUE(w.CanUnlockNewItem());
    info.Money = 399;
    EXPECT_FALSE(w.CanUnlockNewItem());
    // More than enough money, so that the refusal below can only come from having no further item.
    info.Money = 1e6f;
    info.ItemIndex = 1;  // nothing left to unlock
    EXPECT_FALSE(w.CanUnlockNewItem());
    EXPECT_FLOAT_EQ(w.GetItemUnlockProgress(), 1.f);
    info.ItemIndex = 0;
    // The index counts from 0, so progress is (index + 1) / items: 1 / 2 here and 2 / 2 above.
    EXPECT_FLOAT_EQ(w.GetItemUnlockProgress(), 0.5f);
}

TEST_F(ModelsTest, NewMapOpensAtTheFourthItem) {
    data().WorldInfos[0].ItemIndex = 2;
    EXPECT_FALSE(player().CanUnlockNewMap());
    data().WorldInfos[0].ItemIndex = 3;
    EXPECT_TRUE(player().CanUnlockNewMap());
    // Once the second world is open there is no new map left to offer.
    data().WorldInfos[1].IsUnlock = true;
    EXPECT_FALSE(player().CanUnlockNewMap());
}

TEST_F(ModelsTest, HomeTimerStopsAtFiveMinutesAndPaysEachMinute) {
    data().WorldInfos[0].EarningSpeed = 1000;  // new home level 1: 0.1 + 0.2 + 0.3 minutes per minute
    data().NewHomeTime = 290;
    data().NewHomeMoney = 0;
    // Only 10 of the 600 seconds fit before the cap of 300. They complete the fifth minute, so one
    // minute is paid: 0.6 x 1000 = 600.
    player().SetOfflineTime(600);
    EXPECT_EQ(data().NewHomeTime, 300);
    EXPECT_FLOAT_EQ(data().NewHomeMoney, 600.f);
    EXPECT_EQ(raised[Events::HomeMoneyUpdata], 1);

    EvtDispatcher::Trigger(Events::OnTimeChange);  // full: the tick changes nothing
    EXPECT_EQ(data().NewHomeTime, 300);

    player().GetHomeReward();
    EXPECT_EQ(data().NewHomeTime, 0);
    EXPECT_EQ(data().NewHomeMoney, 0.f);
    EXPECT_EQ(raised[Events::HomeMoneyUpdata], 2);
    // Each trigger counts as one second. The 60th completes a minute and pays 600 again.
    for (int i = 0; i < 60; ++i) EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(data().NewHomeTime, 60);
    EXPECT_FLOAT_EQ(data().NewHomeMoney, 600.f);
    // A negative absence, as after a clock set back, must not take time away.
    player().SetOfflineTime(-5);
    EXPECT_EQ(data().NewHomeTime, 60);
}

TEST_F(ModelsTest, OldHomeItems) {
    HomeItemModel& walls = player().WallsItem;
    EXPECT_EQ(walls.LV(), 1);
    EXPECT_EQ(walls.MaxLv(), 3);
    EXPECT_FLOAT_EQ(walls.Value(), 0.1f);
    // The old parts use other tables than their names suggest: the walls read the income table,
    // the floors the offline table and the furnitures the speed table.
    EXPECT_FLOAT_EQ(walls.Consume(), 400.f);
    EXPECT_EQ(walls.ValueStr(), "+10%");
    EXPECT_EQ(walls.Info(), "Income boost <color=#F0FF00>+10%</color>");
    EXPECT_EQ(player().FloorsItem.Info(), "Offine boost <color=#F0FF00>+12.5%</color>");
    EXPECT_EQ(player().FurnituresItem.Info(), "Speed boost <color=#F0FF00>+0%</color>");
    ASSERT_EQ(player().HomeItems.size(), 3u);
    EXPECT_EQ(player().HomeItems[1], &player().FurnituresItem);

    data().WorldInfos[0].Money = 400;
    EXPECT_TRUE(walls.CanUp());
    EXPECT_TRUE(player().CanUpHomeItem());
    walls.AddLV();
    EXPECT_EQ(data().WallsLV, 2);
    EXPECT_EQ(raised[Events::OnHomeItemLvUp], 1);
    EXPECT_FLOAT_EQ(data().WorldInfos[0].Money, 0.f) << "paid even without a main panel";
    // No money is left and the next price is 5000, yet the level rises: AddLV looks only at the
    // top level. Asking CanUp first is up to the caller.
    walls.AddLV();
    EXPECT_TRUE(walls.IsMax());
    data().WorldInfos[0].Money = 1e9f;
    EXPECT_FALSE(walls.CanUp());  // at the top
    walls.AddLV();
    EXPECT_EQ(data().WallsLV, 3);
    // The refused call at the top raised nothing, so the count stays at the two real upgrades.
    EXPECT_EQ(raised[Events::OnHomeItemLvUp], 2);
}

TEST_F(ModelsTest, NewHomeItems) {
    NewHomeItemModel& floors = player().NewFloorsItem;
    EXPECT_EQ(floors.SaveInfo, &data().Floors);
    EXPECT_EQ(floors.LV(), 1);
    EXPECT_FLOAT_EQ(floors.Value(), 0.3f);
    EXPECT_FLOAT_EQ(floors.Consume(), 22.f);
    data().Diamonds = 21;
    EXPECT_FALSE(floors.CanUp());
    data().Diamonds = 22;
    EXPECT_TRUE(floors.CanUp());
    floors.AddLV();
    // The record stores the level counted from 0, while LV() and SetLV() count from 1. Level 2 is
    // therefore saved as 1, and level 3 as 2.
    EXPECT_EQ(data().Floors.Lv, 1);
    EXPECT_EQ(data().Diamonds, 0);
    EXPECT_EQ(floors.LV(), 2);
    floors.SetLV(3);
    EXPECT_EQ(data().Floors.Lv, 2);
    EXPECT_TRUE(floors.IsMax());
    floors.AddLV();
    EXPECT_EQ(floors.LV(), 3);
    data().WorldInfos[0].EarningSpeed = 20000;  // the part's share of the home income per minute
    EXPECT_EQ(floors.Info(), "$ 12.00K/MIN");   // 0.6 x 20000
    ASSERT_EQ(player().NewHomeItems.size(), 3u);
    EXPECT_EQ(player().NewHomeItems[0], &player().NewWallsItem);
}

namespace {
// The same player with the SDK facade and the analytics stand-in on an engine.
class ModelsWithSdkTest : public ModelsTest {
  protected:
    // Optional so that the engine can be created after the base SetUp and destroyed before the
    // base TearDown resets the player data.
    std::optional<eng::Engine> engine;
    eng::Analytics* analytics = nullptr;
    SDKManager* sdk = nullptr;
    void SetUp() override {
        ModelsTest::SetUp();
        engine.emplace();
        analytics = engine->Emplace<eng::Analytics>();
        sdk = engine->CreateObject("SDKManager")->AddComponent<SDKManager>();
    }
    void TearDown() override {
        engine.reset();
        ModelsTest::TearDown();
    }
    std::vector<std::string> Events() const {
        return {analytics->recent().begin(), analytics->recent().end()};
    }
};
}  // namespace

TEST_F(ModelsWithSdkTest, EveryFiftiethItemOfAKindSendsOneEvent) {
    WorldInfo& info = data().WorldInfos[0];
    info.CurrentItemIndex = 2;
    for (int i = 0; i < 49; ++i) world(0).AddCuttingItemNum();
    EXPECT_TRUE(Events().empty());
    world(0).AddCuttingItemNum();
    // The index counts from 0 but the event names the item from 1, so index 2 is reported as
    // Item3. The 51st item below sends nothing.
    EXPECT_EQ(Events(), std::vector<std::string>{"world1:cutting:Item3:50"});
    world(0).AddCuttingItemNum();
    EXPECT_EQ(Events().size(), 1u);
    info.CurrentItemIndex = 0;  // counts are per kind
    for (int i = 0; i < 50; ++i) world(0).AddCuttingItemNum();
    EXPECT_EQ(Events().back(), "world1:cutting:Item1:50");
    EXPECT_EQ((*info.CuttingItemNum)[2], 51);
}

TEST_F(ModelsWithSdkTest, HomePurchasesReportPartAndLevelWithoutWorld) {
    player().WallsItem.AddLV();
    player().FloorsItem.AddLV();
    player().NewFurnituresItem.AddLV();
    // The floors are reported as ground, and the level is the one just reached. Old and new home
    // parts share the same form, so the event does not tell them apart.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"upgrade:wall:2", "upgrade:ground:2", "upgrade:furniture:2"}));
}

TEST_F(ModelsWithSdkTest, HomeMarkerFollowsTheHomeTheABValueChooses) {
    data().WorldInfos[0].Money = 0;  // no old item affordable
    data().Diamonds = 0;             // no new item affordable
    // One second over the limit: with the new home the marker appears only above 180, as the check
    // at exactly 180 shows.
    data().NewHomeTime = 181;
    EXPECT_FALSE(player().CanUpHomeItem());  // old home: the timer does not count
    sdk->ABTestValue = 1;
    EXPECT_TRUE(player().CanUpHomeItem());
    data().NewHomeTime = 180;
    EXPECT_FALSE(player().CanUpHomeItem());
    // The lowest of the three first prices in diamonds (20, 18 and 22), so exactly one part is
    // affordable.
    data().Diamonds = 18;  // the new furnitures' first price
    EXPECT_TRUE(player().CanUpHomeItem());
    sdk->ABTestValue = 0;
    // The 18 diamonds are still there but buy nothing in the old home, whose parts cost money.
    EXPECT_FALSE(player().CanUpHomeItem());
    data().WorldInfos[0].Money = 350;  // the old floors' first price
    EXPECT_TRUE(player().CanUpHomeItem());
}
