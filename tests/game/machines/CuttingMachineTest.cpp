/*
 * Tests the cutting machine's table, its speed rule and its cycle, mostly on a machine built from
 * JSON whose items log the calls they get. SelectItem lays a row of items under Group and resets
 * the counters, and ApplyPower sets how fast the clip plays. The clip then calls End, StartCut and
 * EndCut in that order in each loop: End closes the row's advance, the other two enclose the cut.
 * Some tests call End directly to step the row without animation, others tick the engine and let
 * the clip do it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/core/EvtDispatcher.h"
#include "game/machines/CutItem.h"
#include "game/machines/CuttingMachine.h"
#include "game/machines/ItemSetting.h"
#include "tests/game/machines/MachineTestWorld.h"

using namespace eng;

namespace {

// An item that records what the machine tells it.
struct RecordingCutItem : CutItem {
    // Progress values in the order received, so tests can check the first, the last and the steps
    // between.
    std::vector<float> values;
    int starts = 0, ends = 0;
    void StartCut(CuttingMachine* m) override {
        // Without the base call this override would replace CutItem's own start of the cut instead
        // of adding to it.
        CutItem::StartCut(m);
        ++starts;
    }
    void EndCut() override { ++ends; }
    void UpdataValue(float v) override { values.push_back(v); }
};
}  // namespace
// Registers the type under the name the JSON templates in SetUp use. Inherits ties it to CutItem,
// the type in which the machine's queue holds its items.
COG_COMPONENT(RecordingCutItem) {
    t.Inherits<CutItem>();
}

namespace {

constexpr float kFrame = 1.f / 60;

// A machine built from the same child layout the scene uses, with item templates whose collider
// lies on the cut-item layer, and the machine's clip "Play".
struct MachineFixture : ::testing::Test {
    machinetest::TestWorld world;
    Engine e{COGMILL_BUILD_ASSETS};
    CuttingMachine* m = nullptr;
    Animator* anim = nullptr;
    int itemsCreated = 0;

    void SetUp() override {
        auto settings = ItemSetting::Table();
        for (int i = 0; i < 8; ++i) {
            // The box is as tall as the part of the knife's travel that lies inside the item. With
            // a StartValue of 0.3 it is 0.7 high, so a knife coming down from 1 touches it at
            // progress 0.3.
            float len = settings[static_cast<size_t>(i)].Length,
                  h = 1 - settings[static_cast<size_t>(i)].StartValue;
            Json item = Json::parse(
                R"({"layer":11,"components":[{"type":"RecordingCutItem"},{"type":"BoxCollider","isTrigger":true}],
                "children":[{"name":"Show"},{"name":"LowModel"}]})");
            item["components"][1]["size"] = {len, h, 0.5f};
            // Centred at half its height, so the box stands on the item's origin and its top is at
            // h.
            item["components"][1]["center"] = {0, h / 2, 0};
            e.assets().RegisterTemplate("Test/Item" + std::to_string(i), item);
        }
        Json items = Json::array();
        for (int i = 0; i < 8; ++i) items.push_back("Test/Item" + std::to_string(i));
        // Names and nesting matter, because the machine is expected to find its parts by paths
        // such as Machine/GiyotinKnife. With playOnEnable off, enabling the animator does not
        // start the clip by itself.
        Json desc = Json::parse(R"({"name":"Machine","components":[{"type":"CuttingMachine"},
            {"type":"Animator","clips":["Clips/CuttingMachinePlay"],"playOnEnable":false}],"children":[
            {"name":"Group","pos":[0,0.0,0]},{"name":"Conveyor","pos":[0,0.1,0]},{"name":"ShowMoneyPos","pos":[1,2,3]},
            {"name":"Machine","children":[{"name":"Models","children":[{"name":"0"},{"name":"1"},{"name":"2"}]},
              {"name":"GiyotinKnife","pos":[0.03,1,0],"children":[{"name":"Models","children":[{"name":"0"},{"name":"1"},{"name":"2"}]}]},
              {"name":"Pointer"}]}]})");
        // Set in the description rather than on the finished component, so the machine has its
        // item list from the moment it is created.
        desc["components"][0]["BaseCutItems"] = items;
        GameObject* go = e.InstantiateJson(desc);
        m = go->GetComponent<CuttingMachine>();
        anim = go->GetComponent<Animator>();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->animator, anim);
        EvtDispatcher::AddListener(Events::OnItemCreat,
                                   EvtHandler::Lambda(this, [this](const EvtArgs&) { ++itemsCreated; }));
    }
    // The handler counts into this fixture, so it has to go before the fixture does. gtest runs
    // TearDown after a failed test as well.
    void TearDown() override {
        EvtDispatcher::RemoveListener(Events::OnItemCreat, EvtHandler::Lambda(this, [](const EvtArgs&) {}));
    }
    // Advances whole frames, rounded to the nearest: 0.25 s is 15 frames, 2.8 s is 168.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) e.Tick(kFrame);
    }
    // k counts from the front of the queue, so once finished items have been dropped it no longer
    // equals the item's name. The unchecked cast holds because all eight templates carry
    // RecordingCutItem.
    RecordingCutItem* Item(int k) {
        return static_cast<RecordingCutItem*>(m->CutItemQueue[static_cast<size_t>(k)].Get());
    }
    // Counts live items only; a weak reference whose item was destroyed adds nothing.
    int QueueSize() const {
        int n = 0;
        for (auto& w : m->CutItemQueue) n += w.Get() != nullptr;
        return n;
    }
};

TEST(ItemSettingTable, EveryRowAdvancesExactlyOneItemPerUnit) {
    auto table = ItemSetting::Table();
    ASSERT_EQ(table.size(), 8u);
    for (size_t i = 0; i < table.size(); ++i) {
        const ItemSetting& s = table[i];
        // UnitNum steps must cover one item and the gap behind it. Any difference would add up
        // from item to item and shift the row against the knife.
        EXPECT_NEAR(s.MoveSpeed * s.UnitNum, s.Length + s.Distance, 1e-5) << "row " << i;
        // Progress inside an item is divided by 1 - StartValue, so a value of 1 would divide by
        // zero.
        EXPECT_LT(s.StartValue, 1.f) << "row " << i;
    }
}

// The cycle time is base - fin, held at no less than 0.5 s, or at base itself if that is shorter.
// So 1 - 0.9 is raised to 0.5 and gives 2 / 0.5 = 4, while a base of 0.4 gives 2 / 0.4 = 5. A base
// of 0 means no power and gives speed 0 before any division.
TEST(CycleSpeed, FollowsTwoOverCycleTimeAndNeverRunsBackwards) {
    struct Case {
        float base, fin, want;
    } cases[] = {
        {0, 0, 0},                         // unpowered
        {0, 0.4f, 0},                      // unpowered, even with a leftover tap boost
        {2, 0.5f, 4.f / 3},                // 1.5 s cycle
        {3, 0, 2.f / 3},    {1, 0.5f, 4},  // floor reached exactly
        {1, 0.9f, 4},                      // below the floor: held at 0.5 s
        {0.8f, 0.8f, 4},                   // difference 0 after a speed upgrade
        {0.6f, 1.0f, 4},                   // negative difference
        {0.4f, 0.3f, 5},                   // base below the floor: never faster than the base itself
    };
    for (const Case& c : cases) {
        float s = BaseMachine::CycleSpeed(c.base, c.fin);
        EXPECT_TRUE(std::isfinite(s));
        EXPECT_GE(s, 0.f);
        EXPECT_NEAR(s, c.want, 1e-5) << c.base << " - " << c.fin;
    }
}

TEST_F(MachineFixture, FindsItsPartsWhenCreated) {
    EXPECT_EQ(m->Cutting, m->transform()->Find("Machine/GiyotinKnife"));
    EXPECT_EQ(m->Conveyor, m->transform()->Find("Conveyor"));
    EXPECT_EQ(m->Pointer, m->transform()->Find("Machine/Pointer"));
    EXPECT_EQ(m->ShowMoneyPos, Vec3(1, 2, 3));
    // Both counters start at -1, so the first End brings them to 0: that call brings the first
    // item under the knife and finishes none.
    EXPECT_EQ(m->CuttingNum, -1);
    EXPECT_EQ(m->CumulativeValue, -1);
    EXPECT_EQ(m->ItemSettings.size(), 8u);
}

TEST_F(MachineFixture, SelectItemLaysTenItemsBehindEachOther) {
    m->SelectItem(3);
    ASSERT_EQ(QueueSize(), 10);
    const ItemSetting& s = m->Setting;
    for (int k = 0; k < 10; ++k) {
        Transform* t = m->CutItemQueue[static_cast<size_t>(k)].Get()->transform();
        EXPECT_EQ(t->gameObject()->name, std::to_string(k));
        // Item 0 has its front edge at Group's origin and its centre half a length behind. Each
        // further item lies one length plus one gap deeper in negative x, and the row advances
        // towards positive x.
        EXPECT_NEAR(t->localPosition().x, -(s.Length * 0.5f + (s.Length + s.Distance) * k), 1e-5);
        EXPECT_EQ(t->parent(), m->Group);
    }
}

TEST_F(MachineFixture, RowRefillsEveryFiveItemsWorthOfCycles) {
    // item 3 cuts 8 times per item: five more items at cycles 40, 80, ...; item 0 at 5, 10, ...
    for (auto [index, unit] : {std::pair{3, 8}, std::pair{0, 1}, std::pair{7, 8}, std::pair{2, 6}}) {
        m->SelectItem(index);
        int created = m->ItemNum;
        // Runs through three refills for each item. With 8 cuts per item, ItemNum grows by five at
        // cycles 40, 80 and 120 and must not change in between, for example at 39.
        for (int cycle = 0; cycle <= unit * 5 * 3; ++cycle) {
            m->End();
            ASSERT_EQ(m->CuttingNum, cycle);
            int refills = cycle == 0 ? 0 : cycle / (unit * 5);
            EXPECT_EQ(m->ItemNum, created + 5 * refills) << "item " << index << " cycle " << cycle;
            // The first End already moves the row one step, hence cycle + 1. Comparing with the
            // product rather than the previous position shows up any error that builds up over the
            // steps.
            EXPECT_NEAR(m->Group->localPosition().x, m->Setting.MoveSpeed * (cycle + 1), 1e-4);
            EXPECT_NEAR(m->Group->localPosition().y, 0.f, 1e-6);
        }
    }
}

TEST_F(MachineFixture, RowKeepsAtMostThreeFinishedItems) {
    m->SelectItem(3);
    int unit = m->Setting.UnitNum;
    // CumulativeValue starts at -1: the first End starts item 0, each unit of cycles finishes one.
    for (int i = 0; i < 1 + unit * 3; ++i) m->End();
    EXPECT_EQ(m->CumulativeItemNum, 3);
    EXPECT_EQ(m->CutItemQueue.front().Get()->gameObject()->name, "0");
    // One more item's worth of cycles finishes the fourth, and only then is item 0 dropped from
    // the front, so items 1 to 3 remain as the finished ones.
    for (int i = 0; i < unit; ++i) m->End();
    EXPECT_EQ(m->CumulativeItemNum, 4);
    EXPECT_EQ(m->CutItemQueue.front().Get()->gameObject()->name, "1");
}

TEST_F(MachineFixture, SelectingAnotherItemResetsTheRow) {
    m->SelectItem(2);
    for (int i = 0; i < 40; ++i) m->End();
    // Copied before the second selection, because the queue itself will then hold the new items.
    std::vector<WeakRef<CutItem>> old(m->CutItemQueue.begin(), m->CutItemQueue.end());
    // Both are pushed off their places to show that selecting resets them. Group returns to zero,
    // but Conveyor returns to its starting position, 0.1 up.
    m->Group->SetLocalPositionAxis(0, 3);
    m->Conveyor->SetLocalPositionAxis(2, 1);
    m->SelectItem(5);
    for (auto& w : old) EXPECT_FALSE(w) << "old items are destroyed";
    EXPECT_EQ(m->SelectIndex, 5);
    EXPECT_EQ(m->CuttingNum, -1);
    EXPECT_EQ(m->CumulativeValue, -1);
    EXPECT_EQ(m->CumulativeItemNum, 0);
    EXPECT_EQ(m->ItemNum, 10);
    EXPECT_EQ(QueueSize(), 10);
    EXPECT_EQ(m->Group->localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(m->Conveyor->localPosition(), Vec3(0, 0.1f, 0));
    EXPECT_FLOAT_EQ(m->Setting.MoveSpeed, 0.105f);
}

TEST_F(MachineFixture, ModelSelectionShowsOneModelAndKnife) {
    // Rank 7 is past the last of the three models and shows model 2. Going from 1 to 0 and then to
    // 7 also checks that the model shown before is switched off.
    for (auto [rank, shown] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{7, 2}}) {
        m->SelectModel(rank);
        for (const char* path : {"Machine/Models", "Machine/GiyotinKnife/Models"}) {
            Transform* models = m->transform()->Find(path);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(models->GetChild(i)->gameObject()->activeSelf(), i == shown)
                    << path << " rank " << rank;
        }
    }
}

}  // namespace

namespace {

TEST_F(MachineFixture, ClipCallsTheCycleAtFixedPointsOfEachLoop) {
    // One loop lasts 2 s at speed 1: advance to 1.0 s, cut from 1.05 s to 1.8 s.
    struct Mark {
        // When the event ran, and the machine's Value and IsMove at that moment.
        double time;
        float value;
        bool move;
    };
    std::map<std::string, std::vector<Mark>> marks;
    // ev is captured by value: the loop variable is gone by the time the clip calls the handler.
    // marks and e outlive the loop and are taken by reference.
    for (const char* ev : {"End", "StartCut", "EndCut"})
        anim->AddEventHandler(ev, [&, ev] { marks[ev].push_back({e.time().time, m->Value, m->IsMove}); });
    // 2 / (2 - 1) = 2, so the clip's times are halved: End falls at 0.5 s, StartCut at 0.525 s and
    // EndCut at 0.9 s of each 1 s loop.
    m->ApplyPower(2.f, 1.f);  // 1 s cycle: Speed 2
    ASSERT_FLOAT_EQ(m->Speed, 2.f);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.f);
    m->SelectItem(0);
    // Halfway through the advance, which ends at 0.5 s: the row is moving and the knife has not
    // started.
    Run(0.25f);
    EXPECT_TRUE(m->IsMove);
    EXPECT_FLOAT_EQ(m->Value, 0.f);
    EXPECT_GT(m->Group->localPosition().x, 0.f);
    // 3.05 s in all: three complete loops, with the fourth still short of its End at 3.5 s.
    Run(2.8f);
    ASSERT_EQ(marks["End"].size(), 3u);
    ASSERT_EQ(marks["EndCut"].size(), 3u);
    for (int k = 0; k < 3; ++k) {
        // Events are noticed only when a frame is ticked, so they may be off by up to one frame.
        EXPECT_NEAR(marks["End"][k].time, 0.5 + k, kFrame * 1.01);
        EXPECT_NEAR(marks["StartCut"][k].time, 0.525 + k, kFrame * 1.01);
        EXPECT_NEAR(marks["EndCut"][k].time, 0.9 + k, kFrame * 1.01);
        EXPECT_FALSE(marks["End"][k].move) << "the advance is over when End runs";
        EXPECT_FLOAT_EQ(marks["StartCut"][k].value, 0.f);
        EXPECT_FLOAT_EQ(marks["EndCut"][k].value, 1.f);
    }
    EXPECT_EQ(m->CuttingNum, 2);
}

TEST_F(MachineFixture, UnpoweredMachineStandsStillAndPaysNothing) {
    m->ApplyPower(0, 0);
    m->SelectItem(0);
    Run(5);
    EXPECT_EQ(m->CuttingNum, -1);
    EXPECT_EQ(m->Group->localPosition().x, 0.f);
    EXPECT_EQ(itemsCreated, 0);
}

TEST_F(MachineFixture, KnifeProgressReachesTheItemAfterItsStartValue) {
    m->ApplyPower(2.f, 0.f);  // 2 s cycle
    m->SelectItem(3);         // blade reaches the item at 0.3
    Run(1.9f);                // past the first EndCut at 1.8 s
    RecordingCutItem* first = Item(0);
    ASSERT_EQ(first->starts, 1);
    ASSERT_EQ(first->ends, 1);
    ASSERT_FALSE(first->values.empty());
    // Progress is (Value - StartValue) / (1 - StartValue). At the top of the stroke that is -0.3 /
    // 0.7, about -0.43, and at the bottom 0.7 / 0.7 = 1.
    EXPECT_NEAR(first->values.front(), (0 - 0.3f) / 0.7f, 1e-5) << "the cut starts above the item";
    EXPECT_EQ(first->values.back(), 1.f) << "exactly 1 at the end of the cut";
    for (size_t i = 1; i < first->values.size(); ++i) EXPECT_GT(first->values[i], first->values[i - 1]);
    EXPECT_TRUE(first->Show->gameObject()->activeSelf());
    EXPECT_FALSE(first->LowModel->gameObject()->activeSelf());
    // One cut must touch only the item under the knife; the next one stays on its low model.
    EXPECT_EQ(Item(1)->starts, 0);
    EXPECT_FALSE(Item(1)->Show->gameObject()->activeSelf());
}

TEST_F(MachineFixture, EveryCutThatFindsAnItemCountsOneProcessedItem) {
    // Whole items (index 0) and slabs (index 3: 8 slices, index 2: 6) stand end to end: every
    // cycle, the first ones after the selection included, cuts a slice and pays.
    struct Case {
        int index, cycles, paid;
    } cases[] = {{0, 6, 6}, {3, 18, 18}, {2, 14, 14}, {3, 1, 1}};
    for (const Case& c : cases) {
        // The record's index is set as well as the machine's selection, so that the counter
        // checked below belongs to the item being cut.
        world.info().CurrentItemIndex = c.index;
        auto& counts = *world.info().CuttingItemNum;
        // Counts carry over from case to case, and index 3 appears twice, so only the difference
        // is compared.
        int before = counts[static_cast<size_t>(c.index)];
        itemsCreated = 0;
        m->ApplyPower(1.f, 0.f);  // 1 s cycle
        m->SelectItem(c.index);
        // Ends 0.05 s before the last cycle is over. For 6 cycles that is 5.95 s, after the sixth
        // EndCut at 5.9 s and before the seventh loop starts.
        Run(static_cast<float>(c.cycles) - 0.05f);
        EXPECT_EQ(m->CuttingNum, c.cycles - 1) << "item " << c.index;
        EXPECT_EQ(itemsCreated, c.paid) << "item " << c.index;
        EXPECT_EQ(counts[static_cast<size_t>(c.index)] - before, c.paid) << "item " << c.index;
    }
}

TEST_F(MachineFixture, SpeedChangesKeepTheMachineRunningForwards) {
    m->ApplyPower(1.f, 0.f);
    m->SelectItem(0);
    Run(1.2f);
    int cycles = m->CuttingNum;
    float x = m->Group->localPosition().x;
    // The plain difference is -0.1 and would give a speed of -20, running the clip backwards. The
    // 0.5 s floor makes it 4.
    m->ApplyPower(0.8f, 0.9f);  // a speed upgrade under a high tap boost
    EXPECT_GT(m->Speed, 0.f);
    EXPECT_TRUE(std::isfinite(m->Speed));
    Run(1.2f);
    EXPECT_GT(m->CuttingNum, cycles);
    EXPECT_GT(m->Group->localPosition().x, x);
}

}  // namespace
