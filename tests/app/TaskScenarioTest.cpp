// From a new save, through the runner only: link a gear, watch two bonus videos (the free lock
// area and the double boost), and claim the finished mission in the task panel.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "tests/support/TestDirs.h"

namespace {

eng::Json Play(cog::app::Application& app, const std::string& script) {
    cog::app::ScenarioRunner r;
    std::string err;
    EXPECT_TRUE(r.Parse(script, err)) << err;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(r.Run(app, err)) << err;
    std::string out = testing::internal::GetCapturedStdout();
    return out.empty() ? eng::Json() : eng::Json::parse(out.substr(0, out.find('\n')));
}

TEST(TaskScenario, FromANewSaveTwoBonusVideosFinishAMissionThatIsClaimed) {
    cog::test::TempDir dir("taskscenario");
    cog::app::Application app(cog::test::HeadlessOptions(dir.path()));
    std::string err;
    ASSERT_TRUE(app.Boot(err)) << err;
    eng::Json before = Play(app,
                            "wait 2\nkey 1\nwait 0.3\ndrag 261 1302 540 760 0.4\n"
                            "wait 25\n"  // the boost buttons come out after 20 s
                            "press WorldCanvas/LockAreas/LockArea2/ADButton\nwait 5\n"
                            "press MainPanel:Buttom/Buffs/DoubleBuff\nwait 5\ndump\n");
    int slot = -1;
    const eng::Json& slots = before["tasks"]["slots"];
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]["id"] == 4) slot = static_cast<int>(i);
    ASSERT_GE(slot, 0) << "this seed draws the bonus-video mission: " << slots.dump();
    EXPECT_TRUE(slots[slot]["finished"].get<bool>());
    EXPECT_EQ(before["records"]["PlayerInfo"]["Diamonds"], 0);

    std::string item = "TaskPanel:Root/List/Item" + std::to_string(slot + 1) + "/Clam";
    eng::Json after =
        Play(app, "press MainPanel:Buttom/TaskBtn\nframes 2\npress " + item + "\nwait 2\ndump\n");
    EXPECT_EQ(after["records"]["PlayerInfo"]["Diamonds"], 6) << "the bonus-video row pays 6 diamonds";
    EXPECT_GT(after["tasks"]["slots"][slot]["sleep"].get<float>(), 0.f) << "a claimed slot rests";
    EXPECT_EQ(after["tasks"]["group"], 1);
}

}  // namespace
