#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/machines/CutItem.h"
#include "game/machines/CuttingMachine.h"
#include "game/machines/ItemSetting.h"

using namespace eng;

namespace {

// A machine built from the same child layout the scene uses, with trivial item templates.
struct MachineFixture : ::testing::Test {
    Engine e;
    CuttingMachine* m = nullptr;

    void SetUp() override {
        for (int i = 0; i < 8; ++i)
            e.assets().RegisterTemplate("Test/Item" + std::to_string(i), Json::parse(R"({"components":[{"type":"CutItem"}],
                "children":[{"name":"Show"},{"name":"LowModel"}]})"));
        Json items = Json::array();
        for (int i = 0; i < 8; ++i) items.push_back("Test/Item" + std::to_string(i));
        Json desc = Json::parse(R"({"name":"Machine","components":[{"type":"CuttingMachine"}],"children":[
            {"name":"Group","pos":[0,0.3,0]},{"name":"Conveyor","pos":[0,0.1,0]},{"name":"ShowMoneyPos","pos":[1,2,3]},
            {"name":"Machine","children":[{"name":"Models","children":[{"name":"0"},{"name":"1"},{"name":"2"}]},
              {"name":"GiyotinKnife","children":[{"name":"Models","children":[{"name":"0"},{"name":"1"},{"name":"2"}]}]},
              {"name":"Pointer"}]}]})");
        desc["components"][0]["BaseCutItems"] = items;
        GameObject* go = e.InstantiateJson(desc);
        m = go->GetComponent<CuttingMachine>();
        ASSERT_NE(m, nullptr);
    }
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
        EXPECT_NEAR(s.MoveSpeed * s.UnitNum, s.Length + s.Distance, 1e-5) << "row " << i;
        EXPECT_LT(s.StartValue, 1.f) << "row " << i;
    }
}

TEST(CycleSpeed, FollowsTwoOverCycleTimeAndNeverRunsBackwards) {
    struct Case {
        float base, fin, want;
    } cases[] = {
        {0, 0, 0},          // unpowered
        {0, 0.4f, 0},       // unpowered, even with a leftover tap boost
        {2, 0.5f, 4.f / 3}, // 1.5 s cycle
        {3, 0, 2.f / 3},
        {1, 0.5f, 4},       // floor reached exactly
        {1, 0.9f, 4},       // below the floor: held at 0.5 s
        {0.8f, 0.8f, 4},    // difference 0 after a speed upgrade
        {0.6f, 1.0f, 4},    // negative difference
        {0.4f, 0.3f, 5},    // base below the floor: never faster than the base itself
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
        EXPECT_NEAR(t->localPosition.x, -(s.Length * 0.5f + (s.Length + s.Distance) * k), 1e-5);
        EXPECT_EQ(t->parent(), m->Group);
    }
}

TEST_F(MachineFixture, RowRefillsEveryFiveItemsWorthOfCycles) {
    // item 3 cuts 9 times per item: five more items at cycles 45, 90, ...; item 0 at 5, 10, ...
    for (auto [index, unit] : {std::pair{3, 9}, std::pair{0, 1}, std::pair{7, 9}, std::pair{2, 7}}) {
        m->SelectItem(index);
        int created = m->ItemNum;
        for (int cycle = 0; cycle <= unit * 5 * 3; ++cycle) {
            m->End();
            ASSERT_EQ(m->CuttingNum, cycle);
            int refills = cycle == 0 ? 0 : cycle / (unit * 5);
            EXPECT_EQ(m->ItemNum, created + 5 * refills) << "item " << index << " cycle " << cycle;
            EXPECT_NEAR(m->Group->localPosition.x, m->Setting.MoveSpeed * (cycle + 1), 1e-4);
            EXPECT_NEAR(m->Group->localPosition.y, 0.3f, 1e-6);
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
    for (int i = 0; i < unit; ++i) m->End();
    EXPECT_EQ(m->CumulativeItemNum, 4);
    EXPECT_EQ(m->CutItemQueue.front().Get()->gameObject()->name, "1");
}

TEST_F(MachineFixture, SelectingAnotherItemResetsTheRow) {
    m->SelectItem(2);
    for (int i = 0; i < 40; ++i) m->End();
    std::vector<WeakRef<CutItem>> old(m->CutItemQueue.begin(), m->CutItemQueue.end());
    m->Group->localPosition.x = 3;
    m->Conveyor->localPosition.z = 1;
    m->SelectItem(5);
    for (auto& w : old) EXPECT_FALSE(w) << "old items are destroyed";
    EXPECT_EQ(m->SelectIndex, 5);
    EXPECT_EQ(m->CuttingNum, -1);
    EXPECT_EQ(m->CumulativeValue, -1);
    EXPECT_EQ(m->CumulativeItemNum, 0);
    EXPECT_EQ(m->ItemNum, 10);
    EXPECT_EQ(QueueSize(), 10);
    EXPECT_EQ(m->Group->localPosition, Vec3(0, 0.3f, 0));
    EXPECT_EQ(m->Conveyor->localPosition, Vec3(0, 0.1f, 0));
    EXPECT_FLOAT_EQ(m->Setting.MoveSpeed, 0.105f);
}

TEST_F(MachineFixture, ModelSelectionShowsOneModelAndKnife) {
    m->SelectModel(1);
    for (const char* path : {"Machine/Models", "Machine/GiyotinKnife/Models"}) {
        Transform* models = m->transform()->Find(path);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(models->GetChild(i)->gameObject()->activeSelf(), i == 1) << path << i;
    }
}

}  // namespace
