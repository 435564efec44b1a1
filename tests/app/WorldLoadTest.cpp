// Which world a save starts in: a world number that names no world loads world 1 with one warning
// and keeps the rest of the save; a world whose scene cannot be loaded stops the run with an error
// (and the executable with a non-zero exit) instead of leaving the loading screen up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "tests/support/PreparedSave.h"
#include "tests/support/TestDirs.h"

using cog::app::Application;
using cog::app::ScenarioRunner;

namespace {

// A script that does not parse is not run, so `err` comes from the first step that failed.
bool Play(Application& app, const std::string& script, std::string& err) {
    ScenarioRunner r;
    return r.Parse(script, err) && r.Run(app, err);
}

TEST(WorldLoad, ASavedWorldNumberThatNamesNoWorldLoadsWorldOneAndKeepsTheRest) {
    // World numbers count from 1 while WorldInfos counts from 0. With two worlds, 0 and -1 lie
    // below the range and 3 is just past it.
    for (int id : {0, 3, -1}) {
        SCOPED_TRACE(::testing::Message() << "CurrentWorldId " << id);
        cog::test::TempDir dir("badworld");
        cog::test::WriteSave(dir.path(), [id](PlayerInfo& p) {
            p.CurrentWorldId = id;
            p.Diamonds = 77;
            p.WorldInfos[0].Money = 1234;
            p.WorldInfos[1].Money = 55;
            p.WorldInfos[1].IsUnlock = true;
        });
        // Set up before the app, so that warnings logged during the boot are captured too.
        eng::Log::Capture log;
        Application app(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        ASSERT_TRUE(app.Boot(err)) << err;
        ASSERT_TRUE(Play(app, "wait 2\n", err)) << err;
        eng::Json d = app.Dump();
        EXPECT_EQ(d["scene"], "S1");
        EXPECT_TRUE(d["floor"]["ready"].get<bool>());
        const eng::Json& p = d["records"]["PlayerInfo"];
        EXPECT_EQ(p["CurrentWorldId"], 1);
        EXPECT_EQ(p["Diamonds"], 77);
        EXPECT_EQ(p["WorldInfos"][0]["Money"], 1234);
        EXPECT_EQ(p["WorldInfos"][1]["Money"], 55);
        EXPECT_TRUE(p["WorldInfos"][1]["IsUnlock"].get<bool>());
        // Exactly one: none would hide the changed world number, and more would mean that the
        // correction is reported repeatedly.
        int warnings = 0;
        for (const std::string& line : log.lines())
            warnings += line.find("names no world") != std::string::npos;
        EXPECT_EQ(warnings, 1);
    }
}

TEST(WorldLoad, AWorldWithoutASceneStopsTheRunWithAClearErrorAndANonZeroExit) {
    cog::test::TempDir dir("noscene");
    cog::test::WriteSave(dir.path(), [](PlayerInfo& p) {
        // With a third record, 3 is a number the save does know, so the fall back to world 1 does
        // not apply and the missing scene itself is met.
        p.WorldInfos.resize(3);  // a third world the content has no scene for
        p.WorldInfos[2].InitDefault();
        p.WorldInfos[2].IsUnlock = true;
        p.CurrentWorldId = 3;
    });
    {
        Application app(cog::test::HeadlessOptions(dir.path()));
        std::string err;
        // The boot still succeeds; the scene is asked for only while the script runs, so the error
        // comes out of Play.
        ASSERT_TRUE(app.Boot(err)) << err;
        EXPECT_FALSE(Play(app, "wait 5\ndump\n", err));
        EXPECT_NE(err.find("cannot load scene 'S3'"), std::string::npos) << err;
        // The script waits 5 s, so a clock below 2 s proves that the run was cut short.
        EXPECT_LT(app.engine().time().unscaledTime, 2.0)
            << "the run stops at the failure, not after the script";
    }
    // The app above is gone by now, so the executable has the data directory to itself.
    std::string script = dir.path() + "/scenario.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the command starts.
    std::ofstream(script) << "wait 5\n";
    std::string cmd = std::string(COGMILL_BIN_DIR) + "/cogmill --headless --script " + script +
                      " --data-dir " + dir.path() + " 2>" + dir.path() + "/stderr.txt >/dev/null";
    int status = std::system(cmd.c_str());
    // An exit status means something only if the process ended by itself; one killed by a signal
    // fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream f(dir.path() + "/stderr.txt");
    std::string text((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(text.find("cogmill: cannot load scene 'S3'"), std::string::npos) << text;
}

}  // namespace
