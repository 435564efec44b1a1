// The "tasks" section of the state dump on a new save: three distinct types, nothing claimed.
#include <gtest/gtest.h>

#include <set>

#include "app/Application.h"
#include "engine/core/Json.h"
#include "game/data/DataContral.h"
#include "game/data/config/GameConfigurations.pb.h"
#include "game/floor/GameContral.h"
#include "game/progression/TaskModel.h"
#include "tests/support/TestDirs.h"

TEST(TaskDump, NewSaveShowsThreeDistinctActiveSlots) {
    cog::test::TempDir dir("taskdump");
    cog::app::Application app(cog::test::HeadlessOptions(dir.path()));
    std::string err;
    ASSERT_TRUE(app.Boot(err)) << err;
    for (int i = 0; i < 600 && !(GameContral::Inst && GameContral::Inst->IsReady); ++i) app.Frame();
    ASSERT_TRUE(GameContral::Inst && GameContral::Inst->IsReady);
    eng::Json t = app.Dump()["tasks"];
    ASSERT_TRUE(t.is_object()) << t.dump();
    EXPECT_EQ(t["group"], 0);
    ASSERT_EQ(t["slots"].size(), 3u);
    std::set<int> ids;
    const TaskModel& m = *DataContral::CurrentWorld()->TaskModel;
    for (const eng::Json& s : t["slots"]) {
        int id = s["id"];
        ids.insert(id);
        ASSERT_NE(m.GetRow(id), nullptr) << s.dump();
        EXPECT_EQ(s["sleep"], -1);
        EXPECT_EQ(s["finished"], false);
        EXPECT_EQ(s["progress"], 0);
        // The money task's target is fixed when it starts: 200 with no income yet.
        EXPECT_EQ(s["target"].get<float>(), id == 2 ? 200.f : m.GetRow(id)->targetvalue()) << s.dump();
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(t["live"], 3);

    // Claimed and asleep, the slot shows its countdown and no type.
    TaskItemModel& first = *DataContral::CurrentWorld()->TaskModel->TaskItemModels[0];
    first.Info->isFinish = true;
    first.SetGotReward();
    t = app.Dump()["tasks"];
    EXPECT_EQ(t["group"], 1);
    EXPECT_EQ(t["slots"][0]["id"], 0);
    EXPECT_EQ(t["slots"][0]["sleep"], 500);
    EXPECT_EQ(t["slots"][0]["target"], 0);
}
