/*
 * Pins how the player's save records take their defaults, read stored JSON over them and write
 * themselves back out. The tests mostly start from a record after InitDefault or from one blank
 * record filled with a Json object, then look at single fields. Two tables of cases cover how
 * stored lists, nested records and optional values land on the defaults, and what is left when a
 * stored field does not fit. Rejected fields are gathered by a SaveFields::Problems object that is
 * alive while Fill runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Json.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/data/RecordFields.h"

using eng::Json;

namespace {
// Construction alone leaves zeros and empty lists, so InitDefault has to run before the record
// holds its starting values.
PlayerInfo Defaults() {
    PlayerInfo p;
    p.InitDefault();
    return p;
}
// Fill is called on a blank record with no InitDefault before it, because Fill brings in the
// defaults itself before the stored values land.
PlayerInfo Loaded(const Json& stored) {
    PlayerInfo p;
    p.Fill(stored);
    return p;
}
}  // namespace

TEST(SaveRecords, ConstructionSetsNothingAndDefaultsComeFromInitDefault) {
    PlayerInfo blank;
    EXPECT_EQ(blank.CurrentWorldId, 0);
    EXPECT_TRUE(blank.WorldInfos.empty());
    EXPECT_EQ(blank.NewHomeTime, 0);

    PlayerInfo p = Defaults();
    EXPECT_EQ(p.CurrentWorldId, 1);
    ASSERT_EQ(p.WorldInfos.size(), 2u);
    EXPECT_TRUE(p.WorldInfos[0].IsUnlock);
    EXPECT_FALSE(p.WorldInfos[1].IsUnlock);
    for (const WorldInfo& w : p.WorldInfos) {
        EXPECT_EQ(w.Money, 100.f);
        EXPECT_EQ(w.LockAreas, std::vector<bool>(5, false));
        // Length and contents are both compared, so index 998 is the last slot a default world
        // has.
        EXPECT_EQ(w.AIActiveTimes, std::vector<float>(999, 0.f));
        // Absent is a state of its own here, different from an empty list; FillRules depends on
        // the difference.
        EXPECT_FALSE(w.CuttingItemNum.has_value());
        EXPECT_FALSE(w.OrderInfo.OrderItem.has_value());
        EXPECT_FALSE(w.OrderInfo.FinishItemNums.has_value());
        EXPECT_EQ(w.GearLvInfo.MergeLV, 1);
        EXPECT_TRUE(w.GearLvInfo.HasGetReward);
        EXPECT_TRUE(w.TaskInfo.TaskItems.empty());
    }
    EXPECT_TRUE(p.ShowNewPlayerTutorial && p.ShowHomeTutorial && p.ShowOrderTutorial && p.IsFristOrder);
    EXPECT_TRUE(p.HasMusic && p.HasVibrations);
    EXPECT_EQ(p.WallsLV, 1);
    EXPECT_EQ(p.FurnituresLV, 1);
    EXPECT_EQ(p.FloorsLV, 1);
    // Walls.Lv sits in a nested record and starts at 0, while the separate WallsLV starts at 1.
    // The two are stored under different keys and must not be mixed up.
    EXPECT_EQ(p.Walls.Lv, 0);
    EXPECT_EQ(p.NewHomeTime, 60);
    EXPECT_EQ(p.NewHomeMoney, 100.f);
}

namespace {
// Describes its field but has no InitDefault of its own, so the one inherited from SaveInfo is
// reached.
class Unfinished : public SaveInfo<Unfinished> {
  public:
    int X = 0;
    // Ties the JSON key to the member; a record lists its stored members this way.
    static constexpr auto Fields() { return std::tuple{SaveFields::F("X", &Unfinished::X)}; }
};
}  // namespace

TEST(SaveRecords, RecordWithoutItsOwnDefaultsRaises) {
    Unfinished u;
    try {
        // The stored object supplies the only field there is, and Fill still raises, since it
        // needs the defaults whatever is stored.
        u.Fill(Json{{"X", 1}});
        // Reached only when Fill returns normally; without this line a missing exception would let
        // the test pass.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "BaseSaveInfo.InitDefault Not impl!");
    }
}

TEST(SaveRecords, EveryFieldRoundTripsThroughJson) {
    PlayerInfo p = Defaults();
    // The second world is changed, not the first, so a mix-up of list positions would show as
    // well.
    WorldInfo& w = p.WorldInfos[1];
    // 0.1f has no exact binary form: widened plainly to a double it would print as
    // 0.10000000149011612, which the check on the dumped text rules out.
    w.Money = 0.1f;
    w.GearPoss = {{1.5f, 0.1f, -3.f}, {0, 0, 7.25f}};
    w.GearLvs = {3, 4};
    w.LockAreas[2] = true;
    w.CuttingItemNum = std::vector<int>{1, 0, 50};
    w.OrderInfo.OrderItem = OrderItem{500, 30, {1, -1}, {30, 0}, 120, true};
    w.OrderInfo.FinishItemNums = std::vector<int>{4, 0};
    w.OrderInfo.IsDoing = true;
    // Writes the last of the 999 default slots, so a list cut short on the way would be noticed.
    w.AIActiveTimes[998] = 12.5f;
    // Fourteen digits need a 64-bit integer; neither 32 bits nor a float could hold this value
    // exactly.
    w.OfflineTime = 20240517123045;
    w.TaskInfo.TaskItems.resize(2);
    w.TaskInfo.TaskItems[1].ID = 6;
    w.TaskInfo.TaskItems[1].TimeValue = -1;
    // The half survives only in a double. A float keeps about seven digits and would drop it.
    p.Score = 1e15 + 0.5;
    p.Furnitures.Lv = 3;
    p.NewHomeMoney = 123.456f;

    Json stored = p.ToJson();
    EXPECT_EQ(stored["WorldInfos"][1]["Money"].dump(), "0.1");  // floats are written short
    // Going through text, and not handing over the Json value directly, makes number formatting
    // and parsing part of the round trip.
    PlayerInfo back = Loaded(Json::parse(stored.dump()));
    // Comparing whole JSON trees covers every listed field at once, but a member left out of its
    // record's field list would be missing on both sides. The checks below therefore read some
    // members directly.
    EXPECT_EQ(back.ToJson(), stored);
    EXPECT_EQ(back.WorldInfos[1].GearPoss[0], eng::Vec3(1.5f, 0.1f, -3.f));
    EXPECT_EQ(back.WorldInfos[1].OrderInfo.OrderItem->ItemIndexs, (std::vector<int>{1, -1}));
    EXPECT_EQ(back.WorldInfos[1].OfflineTime, 20240517123045);
    EXPECT_EQ(back.Score, 1e15 + 0.5);
    EXPECT_EQ(back.NewHomeMoney, 123.456f);
}

TEST(SaveRecords, JsonFieldNamesAreTheRecordFieldNames) {
    Json w = Defaults().ToJson()["WorldInfos"][0];
    std::vector<std::string> keys;
    for (auto& [k, v] : w.items()) keys.push_back(k);
    // The names are the save format: after a rename, Fill would ignore the old key as unknown and
    // give the new one its default, losing the player's value. The list is in alphabetical order
    // and the comparison is ordered, so a new field has to be inserted at its place.
    std::vector<std::string> want{"AIActiveTimes",  "BuyGear",         "Coin",         "CurrentItemIndex",
                                  "CuttingItemNum", "EarningSpeed",    "GearLvInfo",   "GearLvs",
                                  "GearPoss",       "Income",          "IsUnlock",     "ItemIndex",
                                  "LockAreas",      "Money",           "MoneyPileNum", "OfflineTime",
                                  "OrderInfo",      "RankRewardValue", "Speed",        "TaskInfo"};
    EXPECT_EQ(keys, want);
    // An absent optional is written as a null under its key and not left out, so the set of keys
    // stays the same for each world.
    EXPECT_TRUE(w["CuttingItemNum"].is_null());
    EXPECT_TRUE(w["OrderInfo"]["OrderItem"].is_null());
    EXPECT_EQ(GameData().ToJson(), (Json{{"GameTime", 0}, {"LatestTime", 0}}));
}

// How stored values land on a fresh record's defaults, one case per rule.
TEST(SaveRecords, FillRules) {
    // storedWorld becomes the only stored world, and check receives the first world of the filled
    // player record.
    struct Case {
        const char* name;
        Json storedWorld;
        std::function<void(const WorldInfo&)> check;
    };
    const std::vector<Case> cases = {
        {"absent list keeps the default", Json::object(),
         [](const WorldInfo& w) { EXPECT_EQ(w.AIActiveTimes, std::vector<float>(999, 0.f)); }},
        {"null list keeps the default",
         {{"AIActiveTimes", nullptr}, {"LockAreas", nullptr}},
         [](const WorldInfo& w) {
             EXPECT_EQ(w.AIActiveTimes.size(), 999u);
             EXPECT_EQ(w.LockAreas.size(), 5u);
         }},
        {"empty list keeps the default",
         {{"AIActiveTimes", Json::array()}, {"LockAreas", Json::array()}},
         [](const WorldInfo& w) {
             // Taken literally, an empty stored list would leave the world without any of its five
             // lock slots.
             EXPECT_EQ(w.AIActiveTimes.size(), 999u);
             EXPECT_EQ(w.LockAreas, std::vector<bool>(5, false));
         }},
        {"list of numbers is taken as stored",
         {{"AIActiveTimes", {1.5, 2}}, {"LockAreas", {true, false, true}}},
         [](const WorldInfo& w) {
             // A stored list with entries replaces the default as a whole: two numbers give two
             // entries, not 999 with the first two changed. Code that indexes these lists after a
             // load cannot count on the default length. The whole number 2 is accepted for a
             // float.
             EXPECT_EQ(w.AIActiveTimes, (std::vector<float>{1.5f, 2.f}));
             EXPECT_EQ(w.LockAreas, (std::vector<bool>{true, false, true}));
         }},
        {"records are filled into an empty default list",
         {{"TaskInfo",
           {{"TaskItems",
             {{{"ID", 2}, {"TimeValue", -1}}, {{"ID", 5}, {"progress", 3}}, {{"TimeValue", 420}}}}}}},
         [](const WorldInfo& w) {
             // The default list is empty, so its length comes from the stored one. Each new
             // element starts from its own defaults, which is why the third, stored without an ID,
             // has ID 0.
             ASSERT_EQ(w.TaskInfo.TaskItems.size(), 3u);
             EXPECT_EQ(w.TaskInfo.TaskItems[0].ID, 2);
             EXPECT_EQ(w.TaskInfo.TaskItems[0].TimeValue, -1.f);
             EXPECT_EQ(w.TaskInfo.TaskItems[1].progress, 3.f);
             EXPECT_EQ(w.TaskInfo.TaskItems[2].ID, 0);
             EXPECT_EQ(w.TaskInfo.TaskItems[2].TimeValue, 420.f);
         }},
        {"nested record gets its defaults, then the stored fields",
         {{"Income", {{"Lv", 7}}}, {"GearLvInfo", {{"MergeLV", 4}}}},
         [](const WorldInfo& w) {
             EXPECT_EQ(w.Income.Lv, 7);
             EXPECT_EQ(w.Income.Rank, 0);
             // Only MergeLV is stored; MergeRewardLV and HasGetReward keep the 1 and true of the
             // nested record's defaults.
             EXPECT_EQ(w.GearLvInfo.MergeLV, 4);
             EXPECT_EQ(w.GearLvInfo.MergeRewardLV, 1);
             EXPECT_TRUE(w.GearLvInfo.HasGetReward);
         }},
        {"absent order item means no order",
         {{"OrderInfo", {{"OrderItem", nullptr}, {"DurationTime", 3}}}},
         [](const WorldInfo& w) {
             // Null leaves the optional absent, while DurationTime beside it is still read.
             EXPECT_FALSE(w.OrderInfo.OrderItem.has_value());
             EXPECT_EQ(w.OrderInfo.DurationTime, 3.f);
         }},
        {"present order item is taken as stored",
         {{"OrderInfo",
           {{"OrderItem", {{"RewardMoneyNum", 500}, {"ItemIndexs", {1, -1}}, {"NeedAD", true}}}}}},
         [](const WorldInfo& w) {
             // Asserted and not just expected, because the lines below dereference the optional.
             ASSERT_TRUE(w.OrderInfo.OrderItem.has_value());
             EXPECT_EQ(w.OrderInfo.OrderItem->RewardMoneyNum, 500.f);
             EXPECT_EQ(w.OrderInfo.OrderItem->ItemIndexs, (std::vector<int>{1, -1}));
             // A list missing from a stored order item ends up empty, with no entries made up to
             // match ItemIndexs.
             EXPECT_TRUE(w.OrderInfo.OrderItem->ItemNums.empty());
             EXPECT_TRUE(w.OrderInfo.OrderItem->NeedAD);
         }},
        {"absent-default list stays absent", Json::object(),
         [](const WorldInfo& w) {
             EXPECT_FALSE(w.CuttingItemNum.has_value());
             EXPECT_FALSE(w.OrderInfo.FinishItemNums.has_value());
         }},
        {"absent-default list takes even an empty stored list",
         {{"CuttingItemNum", Json::array()}, {"OrderInfo", {{"FinishItemNums", Json::array()}}}},
         [](const WorldInfo& w) {
             // With no default list to protect, an empty stored list counts as a real value. This
             // is the opposite of AIActiveTimes and LockAreas, where an empty list keeps the
             // default.
             ASSERT_TRUE(w.CuttingItemNum.has_value());
             EXPECT_TRUE(w.CuttingItemNum->empty());
             ASSERT_TRUE(w.OrderInfo.FinishItemNums.has_value());
         }},
        {"stored counts are kept",
         {{"CuttingItemNum", {3, 0, 9}}},
         [](const WorldInfo& w) {
             EXPECT_EQ(w.CuttingItemNum, (std::vector<int>{3, 0, 9}));
         }},
        {"unknown stored fields are ignored",
         {{"RemovedLongAgo", 5}, {"Money", 7}},
         [](const WorldInfo& w) { EXPECT_EQ(w.Money, 7.f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo p = Loaded(Json{{"WorldInfos", {c.storedWorld}}});
        // One world is stored but two come out, since the player defaults hold two and the second
        // is left as it was.
        ASSERT_EQ(p.WorldInfos.size(), 2u);
        c.check(p.WorldInfos[0]);
    }
}

TEST(SaveRecords, WorldsAreFilledPositionByPosition) {
    PlayerInfo one =
        Loaded(Json{{"CurrentWorldId", 1}, {"WorldInfos", {{{"Money", 5}, {"IsUnlock", true}}}}});
    ASSERT_EQ(one.WorldInfos.size(), 2u);  // a world added later keeps its default record
    EXPECT_EQ(one.WorldInfos[0].Money, 5.f);
    // Nothing is stored for position 1, so that world keeps the 100 from its defaults.
    EXPECT_EQ(one.WorldInfos[1].Money, 100.f);
    EXPECT_FALSE(one.WorldInfos[1].IsUnlock);

    PlayerInfo three = Loaded(Json{{"WorldInfos", {{{"Money", 1}}, {{"IsUnlock", true}}, {{"Money", 3}}}}});
    // Three stored worlds against two default ones: the first two are filled in place and the
    // third is appended.
    ASSERT_EQ(three.WorldInfos.size(), 3u);
    // Filling a default element starts from that record's own defaults, so the unlock flag the
    // player record's defaults gave the first world is not kept when the stored world lacks it.
    EXPECT_FALSE(three.WorldInfos[0].IsUnlock);
    EXPECT_TRUE(three.WorldInfos[1].IsUnlock);
    EXPECT_EQ(three.WorldInfos[2].Money, 3.f);
    EXPECT_EQ(three.WorldInfos[2].AIActiveTimes.size(), 999u);  // appended worlds get their defaults too
}

TEST(SaveRecords, OlderSaveWithoutNewerFieldsLoadsTheirDefaults) {
    // as an early version wrote it: no home records, no home timer, no tutorial flags
    Json old = {{"CurrentWorldId", 2},
                {"Diamonds", 40},
                {"Score", 12345.5},
                {"WorldInfos", {{{"Money", 900}, {"ItemIndex", 3}}, {{"Money", 250}, {"IsUnlock", true}}}}};
    PlayerInfo p = Loaded(old);
    EXPECT_EQ(p.CurrentWorldId, 2);
    EXPECT_EQ(p.Diamonds, 40);
    EXPECT_EQ(p.Score, 12345.5);
    EXPECT_EQ(p.NewHomeTime, 60);
    EXPECT_EQ(p.NewHomeMoney, 100.f);
    EXPECT_EQ(p.Walls.Lv, 0);
    EXPECT_EQ(p.WallsLV, 1);
    EXPECT_TRUE(p.ShowHomeTutorial);
    // ItemIndex comes from the save, while the fields this world lacks are filled from its
    // defaults.
    EXPECT_EQ(p.WorldInfos[0].ItemIndex, 3);
    EXPECT_TRUE(p.WorldInfos[1].IsUnlock);
    EXPECT_EQ(p.WorldInfos[1].AIActiveTimes.size(), 999u);
}

// A stored field of the wrong kind, or a number its type or its range cannot hold, takes its
// default; the rest of the record is kept, and the field is named in the problems.
TEST(SaveRecords, FieldThatDoesNotFitTakesItsDefaultAndTheRestIsKept) {
    struct Case {
        Json stored;
        const char* problem;  // the field named
        std::function<void(const PlayerInfo&)> check;
    };
    // Some defaults equal what a careless conversion would give: 4294967296 is 2 to the power 32,
    // and cut to 32 bits it becomes 0, the default for Diamonds. For such cases only the reported
    // problem tells a rejected number from a truncated one. The other numbers break a limit: -3
    // and -1.0 are below zero, and 301 is too large for NewHomeTime, which returns to 60.
    const Case cases[] = {
        {{{"CurrentWorldId", "one"}, {"Diamonds", 7}},
         "CurrentWorldId",
         [](const PlayerInfo& p) {
             // The fallback is the record's default of 1, not zero, and the field stored beside it
             // is still read.
             EXPECT_EQ(p.CurrentWorldId, 1);
             EXPECT_EQ(p.Diamonds, 7);
         }},
        {{{"Diamonds", "x"}, {"Score", 5.5}, {"WorldInfos", {{{"ItemIndex", 4}}}}},
         "Diamonds",
         [](const PlayerInfo& p) {
             EXPECT_EQ(p.Diamonds, 0);
             EXPECT_EQ(p.Score, 5.5);
             EXPECT_EQ(p.WorldInfos[0].ItemIndex, 4);
         }},
        {{{"Diamonds", 1e308}}, "Diamonds", [](const PlayerInfo& p) { EXPECT_EQ(p.Diamonds, 0); }},
        {{{"Diamonds", 4294967296}}, "Diamonds", [](const PlayerInfo& p) { EXPECT_EQ(p.Diamonds, 0); }},
        {{{"Diamonds", -3}}, "Diamonds", [](const PlayerInfo& p) { EXPECT_EQ(p.Diamonds, 0); }},
        {{{"Score", -1.0}}, "Score", [](const PlayerInfo& p) { EXPECT_EQ(p.Score, 0); }},
        {{{"NewHomeTime", 301}}, "NewHomeTime", [](const PlayerInfo& p) { EXPECT_EQ(p.NewHomeTime, 60); }},
        {{{"WorldInfos", {{{"Money", "lots"}, {"Coin", 3}}}}},
         "WorldInfos.0.Money",
         [](const PlayerInfo& p) {
             // The problem names the full path, with list positions as numbers between dots. Only
             // the innermost field falls back; Coin in the same world is kept.
             EXPECT_EQ(p.WorldInfos[0].Money, 100);
             EXPECT_EQ(p.WorldInfos[0].Coin, 3);
         }},
        {{{"WorldInfos", {{{"Money", 5}}, {{"Coin", -1}, {"IsUnlock", true}}}}},
         "WorldInfos.1.Coin",
         [](const PlayerInfo& p) {
             EXPECT_EQ(p.WorldInfos[0].Money, 5);
             EXPECT_EQ(p.WorldInfos[1].Coin, 0);
             EXPECT_TRUE(p.WorldInfos[1].IsUnlock);
         }},
        {{{"WorldInfos", {{{"Money", 1e39}}}}},
         "WorldInfos.0.Money",
         [](const PlayerInfo& p) { EXPECT_EQ(p.WorldInfos[0].Money, 100) << "beyond a float"; }},
        {{{"WorldInfos", {{{"GearPoss", {{1, 2}}}, {"GearLvs", {3}}}}}},
         "WorldInfos.0.GearPoss",
         [](const PlayerInfo& p) {
             // A position needs three numbers and the stored one has two. The whole list then
             // falls back to its empty default; it is not kept in part.
             EXPECT_TRUE(p.WorldInfos[0].GearPoss.empty());
             EXPECT_EQ(p.WorldInfos[0].GearLvs, std::vector<int>{3});
         }},
        {{{"WorldInfos", {{{"OfflineTime", 1e30}}}}},
         "WorldInfos.0.OfflineTime",
         [](const PlayerInfo& p) { EXPECT_EQ(p.WorldInfos[0].OfflineTime, 0); }},
        {{{"WorldInfos", {{{"OrderInfo", {{"OrderItem", {{"Time", "long"}, {"RewardMoneyNum", 5}}}}}}}}},
         "WorldInfos.0.OrderInfo.OrderItem.Time",
         [](const PlayerInfo& p) {
             // One bad field inside an optional record does not make the record absent: the order
             // stays, with its other stored values.
             ASSERT_TRUE(p.WorldInfos[0].OrderInfo.OrderItem.has_value());
             EXPECT_EQ(p.WorldInfos[0].OrderInfo.OrderItem->RewardMoneyNum, 5);
         }},
        {{{"HasMusic", 1}, {"HasVibrations", false}},
         "HasMusic",
         [](const PlayerInfo& p) {
             // The number 1 is not accepted as a bool. HasMusic is true by default anyway, so the
             // reported problem is what shows the rejection.
             EXPECT_TRUE(p.HasMusic);
             EXPECT_FALSE(p.HasVibrations);
         }},
        {{{"Walls", "high"}, {"Floors", {{"Lv", 2}}}},
         "Walls",
         [](const PlayerInfo& p) { EXPECT_EQ(p.Floors.Lv, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // Fill is not handed this object, yet the fields it rejects appear in it, so it has to
        // exist before the call. A new one for each case keeps the counts apart.
        SaveFields::Problems problems;
        PlayerInfo p;
        p.Fill(c.stored);
        // Exactly one problem: the good fields stored beside the bad one must not be reported.
        ASSERT_EQ(problems.list().size(), 1u) << problems.Joined();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The colon keeps WorldInfos.0.Money from also matching WorldInfos.0.MoneyPileNum.
        EXPECT_EQ(problems.list()[0].rfind(std::string(c.problem) + ":", 0), 0u) << problems.Joined();
        c.check(p);
    }
    {
        SaveFields::Problems problems;
        PlayerInfo p;
        // 2147483647 is the largest signed 32-bit integer, and 3e38 lies just under the largest
        // float, about 3.4e38.
        p.Fill(Json{{"Diamonds", 2147483647}, {"Score", 1e300}, {"WorldInfos", {{{"Money", 3e38}}}}});
        EXPECT_TRUE(problems.empty()) << "the ends of the ranges fit: " << problems.Joined();
        EXPECT_EQ(p.Diamonds, 2147483647);
    }
    PlayerInfo p;
    // A nested record of the wrong kind, like Walls above, is only reported, but at the top level
    // Fill throws.
    EXPECT_ANY_THROW(p.Fill(Json::array({1}))) << "a record that is not an object does not fit at all";
}

TEST(SaveRecords, TaskSlotResetKeepsTypeAndTimer) {
    TaskItemInfo t;
    t.InitDefault();
    t.SetID(4);
    // Each member is moved off its cleared value first, so the checks can tell what ResetData
    // clears from what it leaves alone.
    t.progress = 7;
    t.isFinish = true;
    t.gotReward = true;
    t.TargetValue = 200;
    t.TimeValue = -1;
    t.ResetData();
    EXPECT_EQ(t.ID, 4);
    EXPECT_EQ(t.TimeValue, -1.f);
    EXPECT_EQ(t.progress, 0.f);
    EXPECT_FALSE(t.isFinish);
    EXPECT_FALSE(t.gotReward);
    EXPECT_EQ(t.TargetValue, 0.f);

    WorldInfo w;
    w.InitLockAreas(3);
    // A second call replaces the list and does not add to it: 3 and then 2 gives two entries, not
    // five.
    w.InitLockAreas(2);
    EXPECT_EQ(w.LockAreas, std::vector<bool>(2, false));
}
