#pragma once
// A player on small exact tables with a six-type task table (targets 3, money, 2, 2, 2, 2) and a
// bare engine that can host a task controller, as a world scene would. `Build` takes the slot
// records to start from (empty: a fresh player).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/Const.h"
#include "game/core/EvtDispatcher.h"
#include "game/data/DataContral.h"
#include "game/progression/BaseTask.h"
#include "game/progression/TaskContral.h"
#include "game/progression/TaskModel.h"
#include "tests/game/data/DataTestTables.h"

class TaskFixture : public ::testing::Test {
  protected:
    struct Row {
        int id;
        const char* info;
        float target;
        int reward;
    };
    static std::vector<Row> SixTypes() {
        return {{1, "Tap ? times", 3, 5},
                {2, "Earn $?", 200, 5},
                {3, "Complete ? orders", 2, 8},
                {4, "Watch ? videos", 2, 6},
                {5, "Upgrade income ? times", 2, 5},
                {6, "Upgrade speed ? times", 2, 5}};
    }
    // An active slot record holding `type` with `progress`.
    static TaskItemInfo Active(int type, float progress = 0, float target = 0) {
        TaskItemInfo i;
        i.InitDefault();
        i.ID = type;
        i.TimeValue = -1;
        i.progress = progress;
        i.TargetValue = target;
        return i;
    }
    static TaskItemInfo Sleeping(float left) {
        TaskItemInfo i;
        i.InitDefault();
        i.TimeValue = left;
        return i;
    }

    void SetUp() override { EvtDispatcher::RemoveAllListener(); }
    void TearDown() override {
        DestroyController();
        engine.reset();
        DataContral::Reset();
        EvtDispatcher::RemoveAllListener();
    }

    // Tables, records (world 1's slots from `slots`, world 2 fresh) and the player model.
    void Build(const std::vector<TaskItemInfo>& slots = {}, const std::vector<Row>& rows = SixTypes(),
               const std::function<void(PlayerInfo&)>& prepare = {}) {
        if (!engine) engine.emplace();
        DataContral::Reset();
        auto cfg = std::make_shared<GameConfigurations>(datatest::SmallTables());
        cfg->clear_m_tasktypedata();
        for (const Row& r : rows) {
            TaskTypeData* d = cfg->add_m_tasktypedata();
            d->set_id(r.id);
            d->set_taskinfo(r.info);
            d->set_targetvalue(r.target);
            d->set_rewardvalue(r.reward);
        }
        DataContral::ExcleData = cfg;
        DataContral::playerData = std::make_shared<PlayerInfo>();
        DataContral::playerData->InitDefault();
        PlayerInfo& p = *DataContral::playerData;
        if (p.WorldInfos.size() < 2) p.WorldInfos.resize(2);
        p.WorldInfos[0].TaskInfo.TaskItems = slots;
        if (prepare) prepare(p);
        DataContral::Player = std::make_shared<PlayerModel>(p);
    }
    // A task controller on its own object, as the world scene has, started like the factory does.
    TaskContral& StartController() {
        DestroyController();
        controllerObject = engine->CreateObject("TaskContral");
        TaskContral* tc = controllerObject->AddComponent<TaskContral>();
        tc->Init();
        return *tc;
    }
    // Leaving the world scene: its objects are destroyed.
    void DestroyController() {
        if (!controllerObject || !engine) return;
        engine->DestroyImmediate(controllerObject);
        controllerObject = nullptr;
    }

    TaskModel& tasks(int world = 1) {
        return *DataContral::Player->WorldModels[static_cast<size_t>(world - 1)]->TaskModel;
    }
    TaskItemModel& slot(int n, int world = 1) {
        return *tasks(world).TaskItemModels[static_cast<size_t>(n - 1)];
    }
    TaskItemInfo& rec(int n, int world = 1) { return *slot(n, world).Info; }
    void Tick(int seconds = 1) {
        for (int i = 0; i < seconds; ++i) EvtDispatcher::Trigger(Events::OnTimeChange);
    }
    // The slot number of the slot holding `type` in world 1; 0 if none.
    int SlotOf(int type) {
        for (auto& s : tasks().TaskItemModels)
            if (s->Info->ID == type && s->IsActive()) return s->ID;
        return 0;
    }
    // Counts how often evt is broadcast from now on, by slot number (0 for no argument).
    std::map<int, int>& Count(Events evt) {
        std::map<int, int>& c = counts[evt];
        EvtDispatcher::AddListener(evt, EvtHandler::Lambda(
                                            this,
                                            [&c](const EvtArgs& a) {
                                                const int* n = a.empty() ? nullptr : std::get_if<int>(&a[0]);
                                                ++c[n ? *n : 0];
                                            },
                                            static_cast<int>(evt)));
        return c;
    }
    static void Fire(Events e, int times = 1) {
        for (int i = 0; i < times; ++i) EvtDispatcher::Trigger(e);
    }
    static void Money(float x) { EvtDispatcher::Trigger(Events::OnMoneyChange, {EvtArg(x)}); }
    // The types held by active slots of a world, checked to be distinct and inside the table.
    std::vector<int> ActiveTypes(int world = 1) {
        std::vector<int> t;
        for (auto& s : tasks(world).TaskItemModels)
            if (s->IsActive()) t.push_back(s->Info->ID);
        return t;
    }

    std::optional<eng::Engine> engine;
    eng::GameObject* controllerObject = nullptr;
    std::map<Events, std::map<int, int>> counts;
};
